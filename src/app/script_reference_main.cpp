// mavo-script-reference: writes the script reference page from the host's type tables.
//   mavo-script-reference FILE.md    (or the page on standard output without FILE)

#include <cstdio>

#include "app/script_reference.h"
#include "platform/runtime/files.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: mavo-script-reference [FILE.md]\n");
        return 2;
    }
    const std::string page = mavo::app::BoundTypesReference();
    if (argc == 1) {
        std::fwrite(page.data(), 1, page.size(), stdout);
        return 0;
    }
    if (!mavo::files::Replace(argv[1], page)) {
        std::fprintf(stderr, "mavo-script-reference: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
