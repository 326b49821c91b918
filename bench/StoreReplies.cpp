// Reading the two largest player replies into the store (a 1,000-entry bag, 200 pets), against a
// plain DOM parse of the same text with simdjson and with nlohmann-json.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/tables/DataBaseManager.h"
#include "data/store/Infoinspector.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"

using namespace Quorvale;

namespace {

const int g_quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});

std::string BagReply() {
    const int ids[] = {1101, 1102, 1201, 1202, 1301, 1302, 1401, 2001, 2002, 2003, 2101, 2102, 3001, 3002, 3003};
    std::string json = R"({"Props":[)";
    for (int i = 0; i < 1000; ++i) {
        if (i) json += ",";
        int id = ids[i % 15];
        json += R"({"ItemType":")" + std::to_string(id / 1000 == 2 ? 15 : id / 1000 == 3 ? 16 : 1) + R"(","ItemID":)" +
                std::to_string(id) + R"(,"Quantity":)" + std::to_string(i * 7 % 500) +
                R"(,"GainTime":"2024-05-17T08:30:00","EditTime":"2024-06-01T12:00:00","Rare":)" +
                std::to_string(i % 5) + R"(,"Level":)" + std::to_string(i % 30) + R"(,"IsConsumption":)" +
                (i % 2 ? "true" : "false") + "}";
    }
    return json + R"(],"Equip":[]})";
}

std::string PetReply() {
    const int ids[] = {101, 102, 103, 201, 202, 203, 301, 302, 401, 402, 501, 502};
    std::string json = R"({"List":[)";
    for (int i = 0; i < 200; ++i) {
        if (i) json += ",";
        json += R"({"UUID":)" + std::to_string(10000 + i) + R"(,"PetID":)" + std::to_string(ids[i % 12]) +
                R"(,"Level":)" + std::to_string(i % 40 + 1) + R"(,"HP":120,"MaxHP":)" + std::to_string(100 + i) +
                R"(.5,"Atk":12.25,"Speed":9.75,"Fragment":3,"GainTime":"2024-05-17T08:30:00",)"
                R"("EditTime":"2024-06-01T12:00:00","Rare":2,"FragmentCost":10,"UpgrateCost":2500,)"
                R"("NextHP":150.5,"NextAtk":14.5,"NextSpeed":10.25})";
    }
    return json + "]}";
}

// The sample tables with one role, as after role selection.
struct Store {
    DataBaseManager manager;
    Store() {
        Infoinspector::Reset();
        DataBaseManager::ResetStatics();
        manager.Awake();
        manager.Start();
        Infoinspector::SetCurrentPlayer(0);
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

void BM_BagReplyIntoStore(benchmark::State& state) {
    TheStore();
    const std::string text = BagReply();
    for (auto _ : state) {
        Bag_JsonBundle bag;
        engine::JsonReader::Read(text, bag);
        Infoinspector::SetCurrentPlayerBag(bag);
        benchmark::DoNotOptimize(Infoinspector::CurrentPlayer->backPack.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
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
}

void BM_BagReplyRecordOnly(benchmark::State& state) {
    const std::string text = BagReply();
    for (auto _ : state) {
        Bag_JsonBundle bag;
        engine::JsonReader::Read(text, bag);
        benchmark::DoNotOptimize(bag.Props.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The same records built by hand from a simdjson DOM: what a DOM-based mapping would cost.
void BM_BagReplySimdjsonDomToRecords(benchmark::State& state) {
    const std::string text = BagReply();
    simdjson::dom::parser parser;
    simdjson::padded_string padded(text);
    for (auto _ : state) {
        Bag_JsonBundle bag;
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) continue;
        simdjson::dom::array props;
        if (root["Props"].get(props)) continue;
        for (simdjson::dom::object o : props) {
            Prop_JsonBundle p;
            for (auto [key, value] : o) {
                if (key == "ItemType") p.ItemType = std::string_view(value);
                else if (key == "ItemID") p.ItemID = static_cast<int32_t>(int64_t(value));
                else if (key == "Quantity") p.Quantity = static_cast<int32_t>(int64_t(value));
                else if (key == "GainTime") p.GainTime = std::string_view(value);
                else if (key == "EditTime") p.EditTime = std::string_view(value);
                else if (key == "Rare") p.Rare = static_cast<uint8_t>(int64_t(value));
                else if (key == "Level") p.Level = static_cast<int16_t>(int64_t(value));
                else if (key == "IsConsumption") p.IsConsumption = bool(value);
            }
            bag.Props.push_back(std::move(p));
        }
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

const std::string g_bag = BagReply();
const std::string g_pets = PetReply();

}  // namespace

BENCHMARK(BM_BagReplyIntoStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BagReplyRecordOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BagReplySimdjsonDomToRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SimdjsonDom, bag, g_bag)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NlohmannDom, bag, g_bag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PetReplyIntoStore)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SimdjsonDom, pets, g_pets)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NlohmannDom, pets, g_pets)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
