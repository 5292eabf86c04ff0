#pragma once
// The parts of the docs that the code holds the facts of, written from the code: the script
// reference (`script_reference.h`), the notices page from the notice table, and the numbers
// of the skill and plot records in the content page. `mavo-docs` writes them and a test keeps
// the committed docs equal to them.

#include <string>
#include <string_view>
#include <vector>

namespace mavo::app {

/// docs/notices.md: every notice the host sends or takes.
std::string NoticesPage();

/// The section of docs/content.md on the numbers in skill and plot records.
std::string RecordNumbersSection();

/// A generated page or a generated section of a hand-written page, by its file in docs/.
struct GeneratedDoc {
    std::string file;     // "notices.md"
    std::string section;  // empty for a whole page; else the name in its marks
    std::string text;
};
std::vector<GeneratedDoc> GeneratedDocs();

/// `page` with the text between the marks of `section` replaced by `text`. Throws when the
/// page has no such marks.
std::string SpliceSection(std::string_view page, std::string_view section, std::string_view text);

/// The text between the marks of `section` in `page`; throws when there are none.
std::string SectionOf(std::string_view page, std::string_view section);

}  // namespace mavo::app
