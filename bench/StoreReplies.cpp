// Reading the two largest player replies into the store (a 1,000-entry bag, 200 pets), against a
// plain DOM parse of the same text with simdjson and with nlohmann-json. The bag cases run with the
// sample item table (15 items) and with one of 2,000 items whose IDs the reply names throughout.
// The DOM cases parse a padded copy made once, outside the loop; the reader reads the reply string
// in place when it has room past its end (counter in_place), as the DOM copy does.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseCrops.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseSeed.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"

using namespace Quorvale;

namespace {

const int g_quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});

constexpr int kLargeTable = 2000;
constexpr int kLargeFirstID = 10000;

int KindOf(int id) {
    if (id >= kLargeFirstID) return id % 3 == 0 ? 15 : id % 3 == 1 ? 16 : 1;
    return id / 1000 == 2 ? 15 : id / 1000 == 3 ? 16 : 1;
}

std::string BagReply(int tableSize) {
    const int ids[] = {1101, 1102, 1201, 1202, 1301, 1302, 1401, 2001,
                       2002, 2003, 1049, 1050, 3001, 3002, 3003};
    std::string json = R"({"Props":[)";
    for (int i = 0; i < 1000; ++i) {
        if (i) json += ",";
        int id = tableSize == kLargeTable ? kLargeFirstID + i * 7 % kLargeTable : ids[i % 15];
        json += R"({"ItemType":")" + std::to_string(KindOf(id)) + R"(","ItemID":)" + std::to_string(id) +
                R"(,"Quantity":)" + std::to_string(i * 7 % 500) +
                R"(,"GainTime":"2024-05-17T08:30:00","EditTime":"2024-06-01T12:00:00","Rare":)" +
                std::to_string(i % 5) + R"(,"Level":)" + std::to_string(i % 30) + R"(,"IsConsumption":)" +
                (i % 2 ? "true" : "false") + "}";
    }
    return json + R"(],"Equip":[]})";
}

// 2,000 items of the three kinds a bag holds, in ID order.
std::vector<IDataBasePtr> LargeItemTable() {
    std::vector<IDataBasePtr> table;
    for (int i = 0; i < kLargeTable; ++i) {
        const int id = kLargeFirstID + i;
        IDataBasePtr item;
        if (KindOf(id) == 15)
            item = std::make_shared<common::DataBaseSeed>();
        else if (KindOf(id) == 16)
            item = std::make_shared<DataBaseCrops>();
        else
            item = std::make_shared<IDataBase>();
        item->ID = id;
        item->Name = "item " + std::to_string(id);
        table.push_back(std::move(item));
    }
    return table;
}

std::string PetReply() {
    const int ids[] = {101, 102, 103, 201, 202, 203, 301, 302, 401, 402, 501, 502};
    std::string json = R"({"List":[)";
    for (int i = 0; i < 200; ++i) {
        if (i) json += ",";
        json += R"({"UUID":)" + std::to_string(10000 + i) + R"(,"PetID":)" + std::to_string(ids[i % 12]) +
                R"(,"Level":)" + std::to_string(i % 40 + 1) + R"(,"HP":120,"MaxHP":)" +
                std::to_string(100 + i) +
                R"(.5,"Atk":12.25,"Speed":9.75,"Fragment":3,"GainTime":"2024-05-17T08:30:00",)"
                R"("EditTime":"2024-06-01T12:00:00","Rare":2,"FragmentCost":10,"UpgrateCost":2500,)"
                R"("NextHP":150.5,"NextAtk":14.5,"NextSpeed":10.25})";
    }
    return json + "]}";
}

// The sample tables with one role, as after role selection.
struct Store {
    DataBaseManager manager;
    std::vector<IDataBasePtr> sampleItems;
    Store() {
        Infoinspector::Reset();
        DataBaseManager::ResetStatics();
        manager.Awake();
        manager.Start();
        Infoinspector::SetCurrentPlayer(0);
        sampleItems = manager.ItemInfoList;
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

// Puts the item table of the given size in place; 0 is the sample table.
void UseItemTable(int tableSize) {
    Store& store = TheStore();
    store.manager.ItemInfoList = tableSize == kLargeTable ? LargeItemTable() : store.sampleItems;
    Infoinspector::CurrentPlayer->backPack.clear();
}

// The bag reply of the simdjson DOM, mapped by hand.
bool MapBagFromDom(simdjson::dom::parser& parser, const simdjson::padded_string& padded,
                   Bag_JsonBundle& bag) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) return false;
    simdjson::dom::array props;
    if (root["Props"].get(props)) return false;
    for (simdjson::dom::object o : props) {
        Prop_JsonBundle p;
        for (auto [key, value] : o) {
            if (key == "ItemType")
                p.ItemType = std::string_view(value);
            else if (key == "ItemID")
                p.ItemID = static_cast<int32_t>(int64_t(value));
            else if (key == "Quantity")
                p.Quantity = static_cast<int32_t>(int64_t(value));
            else if (key == "GainTime")
                p.GainTime = std::string_view(value);
            else if (key == "EditTime")
                p.EditTime = std::string_view(value);
            else if (key == "Rare")
                p.Rare = static_cast<uint8_t>(int64_t(value));
            else if (key == "Level")
                p.Level = static_cast<int16_t>(int64_t(value));
            else if (key == "IsConsumption")
                p.IsConsumption = bool(value);
        }
        bag.Props.push_back(std::move(p));
    }
    return true;
}

// 1 when the reader can read the text where it lies (a string grown by appends, as a reply body
// is, mostly has the room); 0 when it copies it first.
double InPlace(const std::string& text) {
    return text.capacity() >= text.size() + engine::JsonReader::kPaddingBytes ? 1 : 0;
}

// Argument: the item table's size (0 the sample table).
void BM_BagReplyIntoStore(benchmark::State& state) {
    const int tableSize = static_cast<int>(state.range(0));
    UseItemTable(tableSize);
    const std::string text = BagReply(tableSize);
    for (auto _ : state) {
        Bag_JsonBundle bag;
        engine::JsonReader::Read(text, bag);
        Infoinspector::SetCurrentPlayerBag(bag);
        benchmark::DoNotOptimize(Infoinspector::CurrentPlayer->backPack.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["in_place"] = InPlace(text);
}

// The same text handed over as a view, which the reader copies into its padded buffer first.
void BM_BagReplyViewIntoStore(benchmark::State& state) {
    UseItemTable(0);
    const std::string text = BagReply(0);
    for (auto _ : state) {
        Bag_JsonBundle bag;
        engine::JsonReader::Read(std::string_view(text), bag);
        Infoinspector::SetCurrentPlayerBag(bag);
        benchmark::DoNotOptimize(Infoinspector::CurrentPlayer->backPack.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The same, with the reply mapped by hand from a simdjson DOM: the yardstick of the record reader.
void BM_BagReplySimdjsonDomIntoStore(benchmark::State& state) {
    const int tableSize = static_cast<int>(state.range(0));
    UseItemTable(tableSize);
    const std::string text = BagReply(tableSize);
    simdjson::dom::parser parser;
    simdjson::padded_string padded(text);
    for (auto _ : state) {
        Bag_JsonBundle bag;
        if (!MapBagFromDom(parser, padded, bag)) continue;
        Infoinspector::SetCurrentPlayerBag(bag);
        benchmark::DoNotOptimize(Infoinspector::CurrentPlayer->backPack.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PetReplyIntoStore(benchmark::State& state) {
    TheStore();
    const std::string text = PetReply();
    for (auto _ : state) {
        PetBag_JsonBundle pets;
        engine::JsonReader::Read(text, pets);
        Infoinspector::UpdateCurrentPlayerPets(pets);
        benchmark::DoNotOptimize(Infoinspector::CurrentPlayer->NewPetsBackPack.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["in_place"] = InPlace(text);
}

void BM_BagReplyRecordOnly(benchmark::State& state) {
    const std::string text = BagReply(0);
    for (auto _ : state) {
        Bag_JsonBundle bag;
        engine::JsonReader::Read(text, bag);
        benchmark::DoNotOptimize(bag.Props.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The same records built by hand from a simdjson DOM: what a DOM-based mapping would cost.
void BM_BagReplySimdjsonDomToRecords(benchmark::State& state) {
    const std::string text = BagReply(0);
    simdjson::dom::parser parser;
    simdjson::padded_string padded(text);
    for (auto _ : state) {
        Bag_JsonBundle bag;
        MapBagFromDom(parser, padded, bag);
        benchmark::DoNotOptimize(bag.Props.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_SimdjsonDom(benchmark::State& state, const std::string& text) {
    simdjson::dom::parser parser;
    simdjson::padded_string padded(text);
    for (auto _ : state) {
        simdjson::dom::element root;
        auto err = parser.parse(padded).get(root);
        benchmark::DoNotOptimize(err);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_NlohmannDom(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

const std::string g_bag = BagReply(0);
const std::string g_pets = PetReply();

}  // namespace

BENCHMARK(BM_BagReplyIntoStore)->Arg(0)->Arg(kLargeTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BagReplySimdjsonDomIntoStore)->Arg(0)->Arg(kLargeTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BagReplyViewIntoStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BagReplyRecordOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BagReplySimdjsonDomToRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SimdjsonDom, bag, g_bag)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NlohmannDom, bag, g_bag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PetReplyIntoStore)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SimdjsonDom, pets, g_pets)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NlohmannDom, pets, g_pets)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
