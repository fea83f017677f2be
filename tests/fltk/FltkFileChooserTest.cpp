/*
 * Checks how fltkui::ChooserFilter turns a request's (description, patterns) pairs into the
 * chooser's filter text. Each entry names its patterns once, in parentheses, after the
 * description. A pattern the description already gives is not repeated, and a trailing blank is
 * dropped. "*.*" becomes "*" and several patterns become a braced, comma-separated list. Entries
 * are joined by tabs, and filters with no pattern are left out.
 */
#include "platform/fltk/FltkFileChooser.h"

#include <gtest/gtest.h>

namespace {

// Only filters is set; every other field of the request keeps its default.
FileDialogRequest WithFilters(std::vector<std::pair<std::string, std::string>> filters)
{
    FileDialogRequest request;
    request.filters = std::move(filters);
    return request;
}

} // namespace

TEST(FltkFileChooser, FiltersNameTheirPatternsOnceInTheChoosersSyntax)
{
    struct Case
    {
        std::string description;
        std::string patterns;
        std::string entry;
    };
    const Case cases[] = {
        {"Pack Template file (*.csv)", "*.csv", "Pack Template file (*.csv)"},
        {"Pack template file (*.csv) ", "*.csv", "Pack template file (*.csv)"},
        {"Pack files", "*.csv", "Pack files (*.csv)"},
        {"All files (*.*)", "*.*", "All files (*)"},
        {"Lists (*.csv; *.txt)", "*.csv;*.txt", "Lists ({*.csv,*.txt})"},
        {"Packs (Lab)", "*.csv", "Packs (Lab) (*.csv)"},
        {"Mod\xE8les", "*.csv", "Mod\xC3\xA8les (*.csv)"},
        {"", "*.csv", "(*.csv)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entry, fltkui::ChooserFilter(WithFilters({{c.description, c.patterns}}))) << c.description;
}

TEST(FltkFileChooser, SeveralFiltersAreTabSeparatedAndEmptyOnesLeftOut)
{
    // The middle filter has only a blank and a separator, so it yields no entry; an empty list
    // yields an empty string.
    EXPECT_EQ("Packs (*.csv)\tAll files (*)",
              fltkui::ChooserFilter(WithFilters({{"Packs", "*.csv"}, {"Nothing", " ; "}, {"All files (*.*)", "*.*"}})));
    EXPECT_EQ("", fltkui::ChooserFilter(WithFilters({})));
}
