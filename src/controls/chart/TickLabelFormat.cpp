#include "TickLabelFormat.h"

#include "common/FloatFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kam {
namespace {

using F = TQSLogNumberFormat;

// Mantissa text with `decimals` decimals and the decimal exponent of a value.
struct ExponentParts {
    std::string Mantissa;
    int Exponent = 0;
};

ExponentParts SplitExponent(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", std::clamp(decimals, 0, 30), value);
    const std::string text = buffer;
    const std::size_t e = text.find('e');
    return {text.substr(0, e), std::atoi(text.c_str() + e + 1)};
}

std::string TrimZeros(std::string text) {
    if (text.find('.') == std::string::npos)
        return text;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string ExponentText(const ExponentParts& parts, const std::string& separatorExp) {
    if (parts.Exponent == 0)
        return parts.Mantissa;
    return parts.Mantissa + separatorExp + std::to_string(parts.Exponent);
}

std::string FixedText(double value, int decimals) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 30), value);
    return buffer;
}

// Groups the integer digits of a fixed text by threes with `separator`.
std::string Grouped(const std::string& text, char separator) {
    const std::size_t start = text[0] == '-' ? 1 : 0;
    std::size_t end = text.find('.');
    if (end == std::string::npos)
        end = text.size();
    std::string out = text.substr(end);
    int count = 0;
    for (std::size_t i = end; i > start; --i) {
        if (count == 3) {
            out.insert(out.begin(), separator);
            count = 0;
        }
        out.insert(out.begin(), text[i - 1]);
        ++count;
    }
    return text.substr(0, start) + out;
}

TTickLabelText PowerLabel(double value, int digits, bool general, const TTickLabelStyle& style) {
    if (general) {
        const std::string text = GeneralNumberText(value, digits, "E");
        const std::size_t e = text.find('E');
        if (e == std::string::npos)
            return {text, {}, {}};
        return {text.substr(0, e) + style.SeparatorPwr + "10", text.substr(e + 1), {}};
    }
    const ExponentParts parts = SplitExponent(value, digits <= 1 ? 0 : digits - 1);
    if (parts.Exponent == 0)
        return {parts.Mantissa, {}, {}};
    return {parts.Mantissa + style.SeparatorPwr + "10", std::to_string(parts.Exponent), {}};
}

TTickLabelText PowerOnlyLabel(double value, bool general, const TTickLabelStyle& style) {
    if (value <= 0)
        return {"0", {}, {}};
    const int exponent = static_cast<int>(std::lround(std::log10(value)));
    if (general && std::abs(exponent) < 5)
        return {GeneralNumberText(std::pow(10.0, exponent), 6, style.SeparatorExp), {}, {}};
    return {"10", std::to_string(exponent), {}};
}

// Days from 30 December 1899 cut to the dates a label can show.
QDateTime DateTimeOf(double days) {
    days = std::clamp(days, -693593.0, 2958465.99999);
    const double whole = std::floor(days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    const int msecs = static_cast<int>(std::lround((days - whole) * 86400000.0));
    return QDateTime(date, QTime(0, 0).addMSecs(std::min(msecs, 86399999)));
}

TTickLabelText CustomLabel(double value, const TTickLabelStyle& style) {
    const std::string& pattern = style.FormatStr;
    if (pattern.find('/') == std::string::npos && pattern.find(':') == std::string::npos)
        return {FormatFloat(pattern, value), {}, {}};
    // A date part and a time part separated by a blank form two lines.
    const std::size_t blank = pattern.find(' ');
    if (blank != std::string::npos) {
        const std::string first = pattern.substr(0, blank);
        const std::string second = pattern.substr(blank + 1);
        const bool firstDate = first.find('/') != std::string::npos;
        const bool secondTime = second.find(':') != std::string::npos;
        if (firstDate && secondTime)
            return {FormatDateTimePattern(first, value), {}, FormatDateTimePattern(second, value)};
    }
    return {FormatDateTimePattern(pattern, value), {}, {}};
}

} // namespace

TTickLabelStyle WithFinerDigits(TTickLabelStyle style, int extra) {
    if (extra <= 0)
        return style;
    style.Precision += extra;
    std::string& pattern = style.FormatStr;
    const bool numberPattern = style.Format == F::nfCustom && !pattern.empty() &&
                               pattern.find_first_of("/:") == std::string::npos;
    if (!numberPattern)
        return style;
    // Optional decimals go after the last digit place of the mantissa.
    const std::size_t exponent = pattern.find_first_of("eE");
    const std::size_t mantissaEnd = exponent == std::string::npos ? pattern.size() : exponent;
    const std::size_t lastDigit = pattern.find_last_of("0#", mantissaEnd - 1);
    if (lastDigit == std::string::npos)
        return style;
    const bool hasPoint = pattern.find('.') < mantissaEnd;
    pattern.insert(lastDigit + 1, (hasPoint ? "" : ".") + std::string(extra, '#'));
    return style;
}

std::string GeneralNumberText(double value, int digits, const std::string& separatorExp) {
    digits = std::clamp(digits, 1, 18);
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : std::to_string(value);
    const ExponentParts parts = SplitExponent(value, digits - 1);
    if (parts.Exponent >= -5 && parts.Exponent < digits)
        return TrimZeros(FixedText(value, digits - 1 - parts.Exponent));
    return ExponentText({TrimZeros(parts.Mantissa), parts.Exponent}, separatorExp);
}

std::string FormatDateTimePattern(const std::string& pattern, double days) {
    const QDateTime moment = DateTimeOf(days);
    const QDate date = moment.date();
    const QTime time = moment.time();
    std::string out;
    bool afterHour = false;
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        std::size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == c)
            ++run;
        switch (c) {
        case 'd':
            out += run >= 2 ? two(date.day()) : std::to_string(date.day());
            break;
        case 'm':
            if (afterHour && run <= 2)
                out += run == 2 ? two(time.minute()) : std::to_string(time.minute());
            else if (run >= 3)
                out += QLocale::c().monthName(date.month(), QLocale::ShortFormat).toStdString();
            else
                out += run == 2 ? two(date.month()) : std::to_string(date.month());
            break;
        case 'y':
            out += run >= 3 ? std::to_string(date.year()) : two(date.year() % 100);
            break;
        case 'h':
            out += run >= 2 ? two(time.hour()) : std::to_string(time.hour());
            afterHour = true;
            i += run;
            continue;
        case 'n':
            out += run >= 2 ? two(time.minute()) : std::to_string(time.minute());
            break;
        case 's':
            out += run >= 2 ? two(time.second()) : std::to_string(time.second());
            break;
        default:
            out.append(pattern, i, run);
            i += run;
            continue;
        }
        afterHour = false;
        i += run;
    }
    return out;
}

TTickLabelText FormatTickLabel(double value, const TTickLabelStyle& style, double halfStep) {
    const int p = std::clamp(style.Precision, 1, 18);
    const bool roundsToStep = style.Format == F::nfGeneral || style.Format == F::nfExponent ||
                              style.Format == F::nfNumber || style.Format == F::nfPercentage ||
                              style.Format == F::nfPower || style.Format == F::nfPowerGeneral;
    if (roundsToStep && halfStep > 0 && std::abs(value) < halfStep)
        return {"0", {}, {}};
    const QLocale locale;
    switch (style.Format) {
    case F::nfCustom:
        return CustomLabel(value, style);
    case F::nfGeneral:
        return {GeneralNumberText(value, p, style.SeparatorExp), {}, {}};
    case F::nfExponent: {
        const ExponentParts parts = SplitExponent(value, p <= 1 ? 0 : p - 1);
        return {ExponentText(parts, style.SeparatorExp), {}, {}};
    }
    case F::nfFixed:
        return {FixedText(value, p), {}, {}};
    case F::nfNumber:
        return {Grouped(FixedText(value, p), ','), {}, {}};
    case F::nfCurrency:
        return {locale.toCurrencyString(value, QString(), 2).toStdString(), {}, {}};
    case F::nfPercentage:
        return {GeneralNumberText(value * 100, p, style.SeparatorExp) + " %", {}, {}};
    case F::nfPower:
        return PowerLabel(value, p, false, style);
    case F::nfPowerGeneral:
        return PowerLabel(value, p, true, style);
    case F::nfDate:
        return {
            locale.toString(DateTimeOf(value).date(), QLocale::ShortFormat).toStdString(), {}, {}};
    case F::nfTime:
        return {
            locale.toString(DateTimeOf(value).time(), QLocale::LongFormat).toStdString(), {}, {}};
    case F::nfDateTime: {
        const QDateTime moment = DateTimeOf(value);
        return {locale.toString(moment.date(), QLocale::ShortFormat).toStdString(),
                {},
                locale.toString(moment.time(), QLocale::LongFormat).toStdString()};
    }
    case F::nfPowerOnly:
        return PowerOnlyLabel(value, false, style);
    case F::nfPowerOnlyGeneral:
        return PowerOnlyLabel(value, true, style);
    }
    return {};
}

} // namespace kam
