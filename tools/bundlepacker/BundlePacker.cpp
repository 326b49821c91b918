/*
 * Packs folders of loose files into bundle files and writes the manifests that describe them.
 * CollectTree can turn a directory tree into a list of sources, and Pack takes such a list,
 * however it was made, reads each folder through AssetsOf and writes the results under one output
 * folder. Sources and files are sorted first, which makes the output independent of listing order
 * and lets dependencies be stored as positions. The helpers report failure as false plus a reason,
 * and the first failure ends the run.
 */
#include "bundlepacker/BundlePacker.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/Sha256.h"
#include "engine/platform/FileRead.h"

namespace qvtools {
namespace fs = std::filesystem;
namespace {

// Returns false so that callers can report and leave in one statement; a null error just drops the
// reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool WriteFile(const fs::path& path, const std::string& bytes, std::string* error) {
    std::error_code ec;
    // A bundle name may contain slashes, so "ui/menu" needs the folder "ui" first. The error code
    // isn't looked at here because a missing folder makes the open fail, which the check below
    // reports.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, since buffered bytes may reach the disk, and fail to, only now.
    out.close();
    if (!out) return Fail(error, path.string() + ": cannot be written");
    return true;
}

bool AssetsOf(const fs::path& folder, std::vector<engine::AssetBundle::Asset>& assets, std::string* error) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    // If the folder can't be opened the loop above sees no entries, so this check is what tells an
    // unreadable folder from an empty one.
    if (ec) return Fail(error, folder.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());  // the same folder packs to the same bytes
    for (const fs::path& f : files) {
        engine::AssetBundle::Asset a;
        // The comparison is case-sensitive: "a.txt" is packed, "a.TXT" is left out.
        std::string ext = f.extension().string();
        if (ext == ".txt")
            a.kind = engine::AssetBundle::Kind::Text;
        else if (ext == ".json")
            a.kind = engine::AssetBundle::Kind::SceneContent;
        else if (ext == ".effect")
            a.kind = engine::AssetBundle::Kind::Effect;
        else
            continue;
        a.name = f.stem().string();
        if (!engine::FileRead::Whole(f.string(), a.data, engine::AssetBundle::kMaxFileBytes))
            return Fail(error, f.string() + ": cannot be read");
        // Parsed now so that a broken template stops the pack instead of ending up in a bundle.
        if (a.kind == engine::AssetBundle::Kind::Effect && !engine::AssetBundle::ParseEffect(a))
            return Fail(error, f.string() + ": not an effect template");
        assets.push_back(std::move(a));
    }
    return true;
}

}  // namespace

bool BundlePacker::CollectTree(const fs::path& root, std::vector<Source>& out, std::string* error) {
    std::error_code ec;
    // Starts with the entries below root, so files lying directly in root belong to no bundle.
    // Stepping with increment(ec) turns a walking error into a code, reported after the loop,
    // where ++ would throw.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_directory()) continue;
        // A folder holding nothing but subfolders gets no bundle of its own; the walk still
        // reaches those subfolders.
        bool hasFiles = false;
        for (const auto& e : fs::directory_iterator(it->path()))
            if (e.is_regular_file()) hasFiles = true;
        // The generic form has forward slashes on every platform: root/ui/menu becomes "ui/menu".
        if (hasFiles) out.push_back({fs::relative(it->path(), root).generic_string(), it->path(), {}});
    }
    if (ec) return Fail(error, root.string() + ": " + ec.message());
    return true;
}

bool BundlePacker::Pack(std::vector<Source> sources, const fs::path& out, const std::string& platform,
                        std::string* error) {
    // Must come before the loop: entries join the manifest in this order, so a source's position
    // here is also its index there.
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });
    engine::BundleManifest manifest;
    for (const Source& s : sources) {
        // Checked before the name becomes part of an output path.
        if (!engine::BundleManifest::IsSafeName(s.name))
            return Fail(error, "bad bundle name \"" + s.name + "\"");
        std::vector<engine::AssetBundle::Asset> assets;
        if (!AssetsOf(s.folder, assets, error)) return false;
        std::string bytes = engine::AssetBundle::Serialize(assets);
        engine::BundleManifest::Entry e;
        e.name = s.name;
        e.hash = engine::AssetBundle::ContentHash(assets);
        e.size = bytes.size();
        e.sha256 = engine::Sha256::Of(bytes);
        for (const std::string& d : s.dependencies) {
            auto at =
                std::find_if(sources.begin(), sources.end(), [&](const Source& x) { return x.name == d; });
            if (at == sources.end()) return Fail(error, s.name + ": unknown dependency " + d);
            // Given "b" depending on "a", sorting puts "a" at 0 and "b" at 1, and b's entry stores
            // 0. The target may come later in the list, as the search covers all the sources.
            e.dependencies.push_back(static_cast<uint32_t>(at - sources.begin()));
        }
        if (!WriteFile(out / s.name, bytes, error)) return false;
        // Built while e is still intact, because Add below moves it away. Dependencies appear here
        // by name, in the manifest by index.
        std::string companion = "name: " + s.name + "\nhash: " + engine::BundleManifest::HashToHex(e.hash) +
                                "\nsize: " + std::to_string(e.size) +
                                "\nsha256: " + engine::Sha256::ToHex(e.sha256.data(), e.sha256.size()) +
                                "\ndependencies:";
        for (const std::string& d : s.dependencies) companion += " " + d;
        if (!WriteFile(out / (s.name + ".manifest"), companion + "\n", error)) return false;
        if (!manifest.Add(std::move(e), error)) return false;
    }
    std::string bytes = manifest.Serialize();
    // Reads the finished manifest back before writing it, so one that Parse refuses never reaches
    // the disk.
    if (!engine::BundleManifest::Parse(bytes, error)) return false;
    if (!WriteFile(out / (platform + ".manifest"),
                   "platform: " + platform + "\nbundles: " + std::to_string(manifest.entries().size()) + "\n",
                   error))
        return false;
    // Written last: a failure on the way may leave bundle files behind, but not a new platform
    // manifest that lists them.
    return WriteFile(out / platform, bytes, error);
}

}  // namespace qvtools
