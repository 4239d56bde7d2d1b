// make_data OUT_DIR [module...]: writes the default data set into OUT_DIR, every module in name
// order or only the named ones. Exits with 1 when any module fails or is unknown.
#include <cstdio>
#include <string>

#include "gen.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_data OUT_DIR [module...]\n");
        return 2;
    }
    std::string dir = argv[1];
    const std::string root = dir.empty() ? std::string("./") : dir.back() == '/' ? dir : dir + "/";
    gen::make_dirs(root);

    const auto& table = gen::modules();
    int failures = 0;
    auto run = [&](const std::string& name, const gen::Module& m) {
        if (!m(root)) {
            std::fprintf(stderr, "make_data: module %s failed\n", name.c_str());
            ++failures;
        }
    };
    if (argc == 2) {
        for (const auto& [name, m] : table) run(name, m);
    } else {
        for (int i = 2; i < argc; ++i) {
            auto it = table.find(argv[i]);
            if (it == table.end()) {
                std::fprintf(stderr, "make_data: no module named %s\n", argv[i]);
                ++failures;
            } else {
                run(it->first, it->second);
            }
        }
    }
    return failures ? 1 : 0;
}
