#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qvtools {

// Turns folders into bundle files, their ".manifest" companions and the platform manifest (named
// after the platform, with its own companion), all in one output folder laid out as the client's
// cache: <out>/<bundle name>. Each file of a bundle's folder is one asset named by its stem:
// ".txt" a text asset, ".json" a scene content record, ".effect" an effect template; other files
// are left out.
class BundlePacker {
public:
    struct Source {
        std::string name;              // bundle name, checked as the client checks it
        std::filesystem::path folder;  // its files
        std::vector<std::string> dependencies;
    };

    // Every folder below root that holds files becomes a bundle named by its path from root.
    static bool CollectTree(const std::filesystem::path& root, std::vector<Source>& out, std::string* error);
    // Writes everything; false (with the reason) on a bad name, an unknown dependency or a write error.
    static bool Pack(std::vector<Source> sources, const std::filesystem::path& out,
                     const std::string& platform, std::string* error);
};

}  // namespace qvtools
