#pragma once
// The framework's string: an 8-bit Windows-1252 text, a type of its own so
// that functions can have a standard-string form and a framework-string form.

#include <cstddef>
#include <string>

class CString
{
public:
    CString() = default;
    CString(const char* text) : text_(text ? text : "") {}
    CString(const char* text, int length);
    CString(const std::string& text) : text_(text) {}
    CString(char ch, int count = 1);

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }

    char GetAt(int index) const { return text_[static_cast<std::size_t>(index)]; }
    void SetAt(int index, char ch) { text_[static_cast<std::size_t>(index)] = ch; }
    char operator[](int index) const { return GetAt(index); }

    operator const char*() const { return text_.c_str(); }
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    std::string& str() { return text_; }

    CString& operator=(const char* text)
    {
        text_ = text ? text : "";
        return *this;
    }
    CString& operator=(const std::string& text)
    {
        text_ = text;
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        text_ += other.text_;
        return *this;
    }
    CString& operator+=(const char* text)
    {
        if (text)
            text_ += text;
        return *this;
    }
    CString& operator+=(char ch)
    {
        text_ += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.text_ + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.text_); }
    friend CString operator+(const CString& a, char b) { return CString(a.text_ + b); }

    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, const char* b) { return a.text_ == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }

    // Byte-wise comparisons; only a-z and A-Z fold in the NoCase form.
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;

    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();
    void Trim()
    {
        TrimRight();
        TrimLeft();
    }
    int Replace(const char* from, const char* to);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    // Takes the text of the program's string resource id (AfxRegisterString);
    // false, and empty, when there is none.
    bool LoadString(unsigned int id);

    // printf-style formatting; the program never changes the C locale, so
    // numbers always use the "." decimal point.
    void Format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

private:
    std::string text_;
};
