#include "model/CsvRecord.h"

#include <cmath>

#include "common/CsvField.h"
#include "common/NumberConversion.h"

bool CsvRecord::Read(std::istream& in)
{
    lineEnded = false;
    cut = false;
    if (!in.good() || in.peek() == std::istream::traits_type::eof()) {
        fields.clear();
        return false;
    }
    // The fields of the last record keep their storage for this one's.
    std::size_t count = 0;
    while (in.good()) {
        if (count == fields.size())
            fields.emplace_back();
        std::string& field = fields[count];
        bool endOfRecord = false;
        ReadCsvField(in, field, endOfRecord);
        // At the end of the data a last field that holds nothing is not
        // counted: the data may have been cut just before its text.
        if (in.fail() && field.empty() && !endOfRecord)
            break;
        ++count;
        if (endOfRecord) {
            lineEnded = true;
            break;
        }
        if (in.fail())
            break;
    }
    fields.resize(count);
    cut = !lineEnded;
    return count > 0;
}

const std::string& CsvRecord::Field(std::size_t index) const
{
    static const std::string none;
    return index < fields.size() ? fields[index] : none;
}

bool CsvRecord::HoldsTextFrom(std::size_t index) const
{
    for (std::size_t i = index; i < fields.size(); ++i)
        if (!fields[i].empty())
            return true;
    return false;
}

namespace {

// NaN or infinity in the words tools write them ("nan", "NaN", "inf",
// "-Infinity"), which the number reader would take for no number (0).
bool NamesNoFiniteNumber(const std::string& field)
{
    std::string word;
    for (char c : field)
        if (c != ' ' && c != '\t' && c != '+' && c != '-')
            word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return word == "nan" || word == "inf" || word == "infinity";
}

} // namespace

bool ReadPounds(const std::string& field, Money& amount)
{
    if (NamesNoFiniteNumber(field))
        return false;
    double pounds = 0.0;
    StringToDouble(field, pounds);
    const double pence = Round(pounds * 100.0, 0);
    // NaN fails both comparisons.
    if (!(pence >= -2147483647.0 && pence <= 2147483647.0))
        return false;
    amount = Money(static_cast<std::int32_t>(pence));
    return true;
}

bool ReadFiniteNumber(const std::string& field, double& value)
{
    if (NamesNoFiniteNumber(field))
        return false;
    double number = value;
    StringToDouble(field, number);
    if (!std::isfinite(number))
        return false;
    value = number;
    return true;
}
