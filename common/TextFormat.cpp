#include "common/TextFormat.h"

#include "common/TextUtils.h"

#include <algorithm>

void Abbreviate(std::string& text, int maxLength)
{
    const long long length = static_cast<long long>(text.size());
    if (length <= maxLength || length <= 5)
        return;
    // Below a maximum of 2 the position would lie before the start of the
    // text; from the start, the whole text becomes "...".
    const long long pos = std::max(0LL, static_cast<long long>(maxLength / 2 - 1));
    const long long count = length - maxLength + 3;
    text.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(count), "...");
}

const std::vector<std::string>& TitleCaseMinorWords()
{
    static const std::vector<std::string> words = {"of",   "to", "the", "in", "on",   "and", "for",
                                                   "with", "a",  "an",  "by", "from", "C.E", "C.E."};
    return words;
}

namespace {

bool IsMinorWord(const std::string& word)
{
    const auto& words = TitleCaseMinorWords();
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The flags of the word being worked on.
struct WordState
{
    bool atStart = true;
    bool afterDigit = false;
    bool hadLower = false;
    bool hadUpper = false;
    bool caseChanged = false;
    bool pastFirst = false;

    void StartWord() { *this = WordState(); }
};

// Whether the run of capitals that starts at pos reaches the end of the text
// or is followed by something other than a small letter.
bool CapitalRunEndsWord(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && IsUpperChar(text[pos]))
        ++pos;
    return pos == text.size() || !IsLowerChar(text[pos]);
}

} // namespace

std::string& TitleCase(std::string& text)
{
    WordState state;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char ch = text[i];
        if (IsSpaceChar(ch) || ch == '-') {
            state.StartWord();
            if (i + 1 < n) {
                const std::size_t blank = text.find(' ', i + 1);
                const std::size_t wordEnd = blank == std::string::npos ? n : blank;
                if (IsMinorWord(text.substr(i + 1, wordEnd - (i + 1)))) {
                    if (blank == std::string::npos)
                        return text;
                    // Skip the word and its blank; the next character starts
                    // a word without a look-up of its own.
                    i = blank + 1;
                    continue;
                }
            }
            ++i;
            continue;
        }
        if (ch == '\'') {
            // A possessive ("'s" followed by a blank or the end) stays as it
            // is; otherwise the apostrophe starts a word ("O'Neil").
            if (i + 2 >= n || text[i + 2] == ' ') {
                ++i;
                continue;
            }
            state.StartWord();
            ++i;
            continue;
        }
        if (IsDigitChar(ch)) {
            state.afterDigit = true;
            state.atStart = false;
            ++i;
            continue;
        }
        if (state.afterDigit) {
            state.afterDigit = false;
            if (IsLowerChar(ch)) {
                state.hadLower = true;
                state.pastFirst = true;
            }
            ++i;
            continue;
        }
        if (state.atStart) {
            if (IsLowerChar(ch))
                state.caseChanged = true;
            text[i] = ToUpperChar(ch);
            state.atStart = false;
            ++i;
            continue;
        }
        if (IsLowerChar(ch)) {
            state.hadLower = true;
            state.pastFirst = true;
            ++i;
            continue;
        }
        const bool upper = IsUpperChar(ch);
        if (upper)
            state.hadUpper = true;
        const bool keepInner = upper ? state.hadLower : (!IsAlphaChar(ch) && state.hadUpper && state.hadLower);
        const bool keepCapitals = upper && !state.caseChanged && !state.pastFirst && CapitalRunEndsWord(text, i);
        if (!keepInner && !keepCapitals) {
            if (upper)
                state.caseChanged = true;
            text[i] = ToLowerChar(ch);
            state.pastFirst = true;
        }
        ++i;
    }
    return text;
}

std::string TitleCaseCopy(const std::string& text)
{
    std::string copy = text;
    return TitleCase(copy);
}

void StripTags(std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    bool inTag = false;
    for (const char ch : text) {
        if (inTag) {
            if (ch == '>')
                inTag = false;
        } else if (ch == '<') {
            inTag = true;
        } else {
            kept += ch;
        }
    }
    text = kept;
}

void Tokenize(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters)
{
    // The same split as the C library's tokenizer, without its hidden state.
    const std::string source = text.c_str();
    const std::string delims = delimiters.c_str();
    std::size_t start = source.find_first_not_of(delims);
    while (start != std::string::npos) {
        const std::size_t end = source.find_first_of(delims, start);
        tokens.push_back(source.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = source.find_first_not_of(delims, end);
    }
}
