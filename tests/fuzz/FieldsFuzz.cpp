// The readers under both file formats and the record forms: the CSV field
// readers, typed and untyped, with the marker and skip readers; the
// framework's archive with its numbers, strings and Money; and the archive
// and field-tagged stream forms of every record class. The first byte picks
// the reader, the rest is its input.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "common/CsvField.h"
#include "common/DatabaseRecord.h"
#include "common/Money.h"
#include "model/FileVersion.h"
#include "model/MountData.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/ProductDetails.h"
#include "platform/framework/Archive.h"
#include "platform/framework/CString.h"

namespace {

// Every field read takes at least one byte or ends the data, so a reader
// that went on longer than the input made no progress.
void CheckProgress(std::size_t reads, std::size_t size)
{
    fuzz::Check(reads <= size + 2, "every field read moves on");
}

void Fields(const std::string& bytes)
{
    fuzz::TextFile file(bytes);
    std::istream& in = file.Stream();
    std::string field = "before";
    std::size_t reads = 0;
    while (!in.fail()) {
        bool endOfRecord = false;
        const std::string before = field;
        ReadCsvField(in, field, endOfRecord);
        if (in.fail() && !in.bad())
            fuzz::Check(field == before || !endOfRecord, "a failed read reports no record end");
        CheckProgress(++reads, bytes.size());
    }
}

void TypedFields(const std::string& bytes)
{
    fuzz::TextFile file(bytes);
    std::istream& in = file.Stream();
    std::size_t reads = 0;
    while (!in.fail()) {
        bool flag = false;
        std::int32_t integer = 0;
        std::uint32_t unsignedInteger = 0;
        double number = 0;
        Money money;
        switch (reads++ % 5) {
        case 0: ReadCsvBool(in, flag); break;
        case 1: ReadCsvInt(in, integer); break;
        case 2: ReadCsvUnsigned(in, unsignedInteger); break;
        case 3: ReadCsvDouble(in, number); break;
        case 4: ReadCsvMoney(in, money); break;
        }
        CheckProgress(reads, bytes.size());
    }
}

void Skips(const std::string& bytes)
{
    fuzz::TextFile file(bytes);
    std::istream& in = file.Stream();
    SkipPastMarker(in, "Mount Type", true);
    SkipCsvRecord(in);
    SkipWhitespace(in);
    SkipTagEnds(in, 2);
    SkipCsvRecord(in);
}

// A marker of up to 15 bytes and a maximum count from the first bytes.
void Markers(const std::string& bytes)
{
    if (bytes.size() < 3)
        return;
    const std::size_t markerLength = static_cast<unsigned char>(bytes[0]) % 16;
    const std::size_t maxCount = static_cast<unsigned char>(bytes[1]) * 16u;
    const bool caseSensitive = bytes[2] & 1;
    const bool convertBreaks = bytes[2] & 2;
    const std::string rest = bytes.substr(3);
    const std::string marker = rest.substr(0, std::min(markerLength, rest.size()));
    const std::string input = rest.substr(marker.size());
    {
        std::istringstream in(input);
        std::vector<char> out(maxCount + 1, '\x7f');
        std::vector<char> window(marker.size() + 1, '\x7f');
        const int result =
            ReadUntilMarker(in, out.data(), marker.c_str(), maxCount, caseSensitive, convertBreaks, window.data());
        fuzz::Check(result >= 0 && result <= 2, "ReadUntilMarker answers 0, 1 or 2");
    }
    {
        std::istringstream in(input);
        std::ostringstream out;
        const bool ended = CopyUntilMarker(out, in, marker, caseSensitive);
        fuzz::Check(out.str().size() <= input.size(), "CopyUntilMarker copies no more than it read");
        if (ended)
            fuzz::Check(out.str() == input, "without the marker everything is copied");
    }
}

// The archive input: a count of operations, the operation codes, then the
// bytes they load from.
void ArchiveLoads(const std::string& bytes)
{
    if (bytes.empty())
        return;
    const std::size_t count = std::min<std::size_t>(static_cast<unsigned char>(bytes[0]) % 32, bytes.size() - 1);
    const std::string ops = bytes.substr(1, count);
    const std::string rest = bytes.substr(1 + count);
    CArchive archive(CArchive::load, std::vector<std::uint8_t>(rest.begin(), rest.end()));
    try {
        for (const char op : ops) {
            const std::size_t before = archive.Remaining();
            switch (static_cast<unsigned char>(op) % 18) {
            case 0: {
                unsigned char v;
                archive >> v;
                break;
            }
            case 1: {
                short v;
                archive >> v;
                break;
            }
            case 2: {
                int v;
                archive >> v;
                break;
            }
            case 3: {
                long long v;
                archive >> v;
                break;
            }
            case 10: {
                char v;
                archive >> v;
                break;
            }
            case 11: {
                signed char v;
                archive >> v;
                break;
            }
            case 12: {
                unsigned short v;
                archive >> v;
                break;
            }
            case 13: {
                unsigned int v;
                archive >> v;
                break;
            }
            case 14: {
                long v;
                archive >> v;
                break;
            }
            case 15: {
                unsigned long v;
                archive >> v;
                break;
            }
            case 16: {
                unsigned long long v;
                archive >> v;
                break;
            }
            case 17: {
                // A storing archive refuses a load.
                CArchive storing;
                bool refused = false;
                try {
                    int v;
                    storing >> v;
                } catch (const CArchiveException& e) {
                    refused = e.m_cause == CArchiveException::writeOnly;
                }
                fuzz::Check(refused, "a storing archive refuses a load");
                break;
            }
            case 4: {
                float v;
                archive >> v;
                break;
            }
            case 5: {
                double v;
                archive >> v;
                break;
            }
            case 6: {
                CString text;
                archive >> text;
                fuzz::Check(static_cast<std::size_t>(text.GetLength()) <= before,
                            "a string is no longer than its data");
                break;
            }
            case 7: {
                Money money;
                money.Load(archive);
                break;
            }
            case 8: {
                char buffer[64];
                fuzz::Check(archive.Read(buffer, sizeof buffer) <= before, "Read reads what there is");
                break;
            }
            case 9: {
                // Storing into a loading archive is refused.
                bool refused = false;
                try {
                    archive << 1;
                } catch (const CArchiveException& e) {
                    refused = e.m_cause == CArchiveException::readOnly;
                }
                fuzz::Check(refused, "a loading archive refuses a store");
                break;
            }
            }
            fuzz::Check(archive.Remaining() <= before, "a load never adds data");
        }
    } catch (const CArchiveException& e) {
        fuzz::Check(e.m_cause == CArchiveException::endOfFile, "a load fails only at the end of the data");
    }
}

// Versions at and around the gates of the record forms.
const double kVersions[] = {0,     1.0,  1.06,  1.6,    1.8,   1.85, 2.0,   2.0295, 2.0298, 2.03,
                            2.035, 2.04, 2.046, 2.0541, 2.055, 2.3,  2.352, 2.4,    2.452,  2.453};

// Each record class of the model, fresh, by the first byte of the input.
template <class Use>
void WithRecord(unsigned char kind, Use use)
{
    switch (kind % 6) {
    case 0: {
        ProductDetails record;
        use(record);
        break;
    }
    case 1: {
        MountSizeData record;
        use(record);
        break;
    }
    case 2: {
        MountData record;
        use(record);
        break;
    }
    case 3: {
        ProductCatalog record;
        use(record);
        break;
    }
    case 4: {
        PackDetails record;
        use(record);
        break;
    }
    case 5: {
        PacksCollection record;
        use(record);
        break;
    }
    }
}

// The records' archive form: a version, a record class, then its archive
// bytes; what was loaded stores again.
void RecordLoads(const std::string& bytes)
{
    if (bytes.size() < 2)
        return;
    theFileVersion = kVersions[static_cast<unsigned char>(bytes[0]) % std::size(kVersions)];
    const std::string rest = bytes.substr(2);
    WithRecord(static_cast<unsigned char>(bytes[1]), [&](auto& record) {
        CArchive archive(CArchive::load, std::vector<std::uint8_t>(rest.begin(), rest.end()));
        try {
            record.Load(archive);
        } catch (const CArchiveException& e) {
            fuzz::Check(e.m_cause == CArchiveException::endOfFile, "a record load fails only at the end of the data");
        }
        CArchive stored;
        record.Store(stored);
    });
    theFileVersion = 0;
}

// The records' field-tagged stream form: a record class, then the stream;
// what was read writes again.
void RecordStreams(const std::string& bytes)
{
    if (bytes.empty())
        return;
    std::istringstream in(bytes.substr(1), std::ios::binary);
    WithRecord(static_cast<unsigned char>(bytes[0]), [&](auto& record) {
        try {
            record.ReadFromStream(in);
        } catch (const DatabaseRecord::DispatchReadError&) {
            // A stream that ends early or went bad: the reader's own report.
        }
        std::ostringstream out(std::ios::binary);
        record.WriteToStream(false, out, true);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest = fuzz::Bytes(data + 1, size - 1);
    switch (data[0] % 7) {
    case 0: Fields(rest); break;
    case 1: TypedFields(rest); break;
    case 2: Skips(rest); break;
    case 3: Markers(rest); break;
    case 4: ArchiveLoads(rest); break;
    case 5: RecordLoads(rest); break;
    case 6: RecordStreams(rest); break;
    }
    return 0;
}
