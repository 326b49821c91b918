// Linked into each libFuzzer binary: gives the target's default -max_len (set per target in
// fuzz/CMakeLists.txt, above the limits the target checks) unless the command line sets one.
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return 0;
    static std::string option = "-max_len=" + std::to_string(QV_FUZZ_MAX_LEN);
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(option.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}
