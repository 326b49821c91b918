// qv-bundle-pack --out DIR --platform NAME [--tree DIR] [--bundle NAME=DIR] [--depends NAME=DEP]
#include <cstdio>
#include <string>
#include <vector>

#include "bundlepacker/BundlePacker.h"

int main(int argc, char** argv) {
    std::string out, platform = "StandaloneWindows", error;
    std::vector<qvtools::BundlePacker::Source> sources;
    std::vector<std::pair<std::string, std::string>> depends;
    // Options come in pairs of flag and value. A flag left without its value is passed over here
    // and caught by the parity check below.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i], value = argv[i + 1];
        // Splits at the first '=', so "ui=a=b" means name "ui" and folder "a=b".
        size_t eq = value.find('=');
        if (arg == "--out") {
            out = value;
        } else if (arg == "--platform") {
            platform = value;
        } else if (arg == "--tree") {
            if (!qvtools::BundlePacker::CollectTree(value, sources, &error)) {
                std::fprintf(stderr, "qv-bundle-pack: %s\n", error.c_str());
                return 1;
            }
        } else if ((arg == "--bundle" || arg == "--depends") && eq != std::string::npos) {
            if (arg == "--bundle")
                sources.push_back({value.substr(0, eq), value.substr(eq + 1), {}});
            else
                depends.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else {
            std::fprintf(stderr, "qv-bundle-pack: bad argument %s\n", arg.c_str());
            // Exit code 2 stands for a wrong command line, 1 for work that failed.
            return 2;
        }
    }
    // argc counts the program name too, so complete pairs make it odd; "--out d --tree" gives 4
    // and ends in the usage text.
    if (out.empty() || argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: qv-bundle-pack --out DIR [--platform NAME] [--tree DIR] [--bundle NAME=DIR] "
                     "[--depends NAME=DEP]\n");
        return 2;
    }
    // Done after the whole command line is read, so a --depends may stand before the --bundle or
    // --tree that brings in its bundle. The dependency's own name is checked later, by Pack.
    for (const auto& [name, dep] : depends) {
        bool found = false;
        for (auto& s : sources)
            if (s.name == name) {
                s.dependencies.push_back(dep);
                found = true;
            }
        if (!found) {
            std::fprintf(stderr, "qv-bundle-pack: --depends names no bundle %s\n", name.c_str());
            return 1;
        }
    }
    if (!qvtools::BundlePacker::Pack(std::move(sources), out, platform, &error)) {
        std::fprintf(stderr, "qv-bundle-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
