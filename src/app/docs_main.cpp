// mavo-docs: writes the parts of the docs that come from the code.
//   mavo-docs DOCS     rewrites DOCS/script-reference.md and DOCS/notices.md, and the marked
//                      sections of the hand-written pages (the record numbers of content.md)

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/docs_pages.h"
#include "platform/runtime/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mavo-docs DOCS_FOLDER\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        for (const auto& doc : mavo::app::GeneratedDocs()) {
            const std::filesystem::path file = folder / doc.file;
            std::string text = doc.text;
            if (!doc.section.empty()) {
                const auto page = mavo::files::ReadText(file);
                if (!page) throw std::runtime_error("cannot read " + file.string());
                text = mavo::app::SpliceSection(*page, doc.section, doc.text);
            }
            if (!mavo::files::Replace(file, text)) throw std::runtime_error("cannot write " + file.string());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mavo-docs: %s\n", error.what());
        return 1;
    }
    return 0;
}
