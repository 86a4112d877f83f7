// moxalo_scramble: scrambles (or unscrambles) one data file with the game's key,
// using the game's own routine so that the pipeline and the game never disagree.
//   moxalo_scramble <input> <output>     ("-" as output writes to stdout)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "content/EncryptDecrypt.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "moxalo_scramble: usage: moxalo_scramble <input> <output|->\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "moxalo_scramble: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (data.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        std::fprintf(stderr, "moxalo_scramble: %s is too large\n", argv[1]);
        return 1;
    }
    encryptDecrypt(data.data(), static_cast<int>(data.size()));

    const std::string target = argv[2];
    if (target == "-") {
        std::cout.write(reinterpret_cast<const char*>(data.data()),
                        static_cast<std::streamsize>(data.size()));
        return std::cout ? 0 : 1;
    }
    // Written beside the target and renamed, so an interrupted run never leaves a
    // half-written file that a later incremental build would take as finished.
    const std::string partial = target + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        if (!out) {
            std::fprintf(stderr, "moxalo_scramble: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "moxalo_scramble: cannot rename %s to %s\n", partial.c_str(),
                     target.c_str());
        return 1;
    }
    return 0;
}
