// The number field's reading of text, for every kind and upper limit, against
// conversions of the C++ library: the strict decimal one against from_chars,
// the lenient one against strtoll, the field's verdict against its limit, and
// every value the field writes read back as itself.
//
// Input: kind (byte 0), upper limit (bytes 1-4), a value (bytes 5-8), then the
// text in UTF-8.
#include "FuzzCheck.h"

#include "text/NumberText.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::size_t HeaderSize = 9;

qint32 int32At(const std::uint8_t *p)
{
    std::uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return qint32(v);
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

std::optional<qint32> referenceStrict(const std::string &text)
{
    // from_chars takes a minus but no plus, and must use the whole text.
    const char *first = text.data();
    const char *last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return std::nullopt;
    }
    qint32 value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 10);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

qint32 referenceLenient(const std::string &text, int base)
{
    // strtoll also takes a 0x prefix in base 16, which the program reads as
    // the number 0 followed by other text.
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    if (base == 16 && i + 1 < text.size() && text[i] == '0' && (text[i + 1] | 0x20) == 'x')
        return 0;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, base);
    return qint32(std::clamp<long long>(value, std::numeric_limits<qint32>::min(),
                                        std::numeric_limits<qint32>::max()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < HeaderSize)
        return 0;
    const auto base = NumberBase(data[0] % NumberBaseCount);
    const int radix = radixOf(base);
    // The field takes a negative limit as 0, no limit.
    const qint32 maxValue = std::max(int32At(data + 1), 0);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + HeaderSize), size - HeaderSize);

    const std::optional<qint32> strict = NumberText::strictDecimal(text);
    const qint32 lenient = NumberText::lenientNumber(text, radix);
    if (isAscii(text) && !text.contains(QChar(0))) {
        const std::string ascii = text.toStdString();
        FUZZ_CHECK(strict == referenceStrict(ascii));
        FUZZ_CHECK(lenient == referenceLenient(ascii, radix));
    }

    const std::optional<qint32> accepted = NumberText::acceptedValue(base, maxValue, text);
    if (text.isEmpty())
        FUZZ_CHECK(accepted == 0);
    else if (base == NumberBase::Dec)
        FUZZ_CHECK(!accepted || accepted == strict);
    else
        FUZZ_CHECK(!accepted || accepted == lenient);
    if (accepted && maxValue != 0) {
        FUZZ_CHECK(*accepted >= 0 && *accepted <= maxValue);
        FUZZ_CHECK(text.size() <= NumberText::formatValue(base, maxValue).size());
    }
    // Digits of the base within the limit are never refused.
    if (NumberText::isAllowedText(base, text) && maxValue == 0 && base != NumberBase::Dec)
        FUZZ_CHECK(accepted.has_value());

    // A value the field may hold, written and read back.
    qint32 value = int32At(data + 5);
    value = value < 0 ? 0 : value;
    if (maxValue != 0)
        value = std::min(value, maxValue);
    const QString written = NumberText::formatValue(base, value);
    FUZZ_CHECK(NumberText::isAllowedText(base, written));
    FUZZ_CHECK(NumberText::acceptedValue(base, maxValue, written) == value);
    return 0;
}
