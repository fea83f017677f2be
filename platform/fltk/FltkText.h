#pragma once
// Program text (Windows-1252) as FLTK shows it, and typed text back. Pure
// functions, so that they are tested without a display.

#include <functional>
#include <string>

// A label (button, static text, group box, caption): UTF-8, with '@' doubled
// so that FLTK draws it instead of reading a symbol. '&' keeps its meaning,
// as on the original platform: it underlines the next letter, "&&" is one '&'.
std::string LabelText(const std::string& programText);

// An entry of a drop-down list or a menu: like a label, but '&' is shown as
// it is.
std::string EntryText(const std::string& programText);

// A menu command of the system menu: the text before a tab ("&Close\tAlt+F4"
// shows "&Close"), as a label.
std::string MenuCommandText(const std::string& programText);

// An edit's text for the widget: UTF-8; a multi-line edit holds its line
// ends as CR LF, the widget as LF.
std::string EditDisplayText(const std::string& programText, bool multiLine);
// What the user typed, back as program text: characters Windows-1252 cannot
// hold become '?'; a multi-line edit's LF become CR LF again.
std::string EditProgramText(const std::string& utf8, bool multiLine);

// Breaks program text into lines no wider than width, as widthOf measures a
// line: at the last blank that lets a line fit, else between any two
// characters (a path has no blanks to break at); a line is wider only when
// it is a single character. The breaks are line ends ('\n'), the blank at a
// break is left out, and the text's own line ends stay.
std::string WrapText(const std::string& programText, int width, const std::function<int(const std::string&)>& widthOf);

// Dialog units to pixels. A dialog unit is a quarter of the font's average
// character width across and an eighth of its height down. The original
// platform's list-view column widths are pixels of its 8-point font, whose
// average character is 6 pixels wide; they scale by the same ratio.
struct DialogScale
{
    double charWidth = 6.0;
    int charHeight = 13;

    int X(int du) const;
    int Y(int du) const;
    int ListPixels(int originalPixels) const;
    int OriginalListPixels(int pixels) const; // the other way round
};
