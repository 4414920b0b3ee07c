#include "NumberEditLogic.h"

#include "common/DecimalText.h"
#include "common/FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kam {
namespace {

constexpr double FloatLimit = 1e250;
constexpr double IntegerMin = -2147483648.0;
constexpr double IntegerMax = 2147483647.0;
constexpr double SmallestFactor = 1e-250;

struct LimitTexts {
    const char* Caption;
    const char* BelowMin;
    const char* AboveMax;
    const char* Range;
};

constexpr LimitTexts Messages[LanguageCount] = {
    {"Input error", "Input value must not be lesser than", "Input value must not be greater than",
     "Input value must be in range"},
    {"Ошибка ввода", "Введенное число должно быть не меньше",
     "Введенное число должно быть не больше", "Введенное число должно быть в пределах"},
    {"Помилка вводу", "Введене число повинно бути не менше", "Введене число повинно бути не більше",
     "Введене число повинно бути в межах"}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsExponent(char c) {
    return c == 'E' || c == 'e';
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

TNumberEditLogic::TNumberEditLogic(bool isFloat) : FIsFloat(isFloat) {}

std::optional<double> TNumberEditLogic::ReadNumber(const std::string& text, bool isFloat,
                                                   char separator) {
    if (isFloat) {
        std::string normal = text;
        std::replace(normal.begin(), normal.end(), separator, '.');
        return ParseDecimal(normal);
    }
    long long value = 0;
    const char* begin = text.data();
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<double>(value);
}

std::optional<double> TNumberEditLogic::ReadText(const std::string& text) const {
    if (text.empty() && EmptyValue)
        return EmptyValue;
    return ReadNumber(text, FIsFloat, DecimalSeparator);
}

double TNumberEditLogic::EffectiveMin() const {
    return FMinEnabled ? FMinValue : (FIsFloat ? -FloatLimit : IntegerMin);
}

double TNumberEditLogic::EffectiveMax() const {
    return FMaxEnabled ? FMaxValue : (FIsFloat ? FloatLimit : IntegerMax);
}

void TNumberEditLogic::SetMinValue(double value) {
    if (FMinEnabled && FMaxEnabled && value > FMaxValue)
        return;
    FMinValue = value;
    Clamp(true);
}

void TNumberEditLogic::SetMaxValue(double value) {
    if (FMinEnabled && FMaxEnabled && value < FMinValue)
        return;
    FMaxValue = value;
    Clamp(true);
}

void TNumberEditLogic::SetMinValueEnabled(bool enabled) {
    FMinEnabled = enabled;
    if (enabled && FMaxEnabled && FMinValue > FMaxValue)
        FMinValue = FMaxValue;
    Clamp(true);
}

void TNumberEditLogic::SetMaxValueEnabled(bool enabled) {
    FMaxEnabled = enabled;
    if (enabled && FMinEnabled && FMaxValue < FMinValue)
        FMaxValue = FMinValue;
    Clamp(true);
}

void TNumberEditLogic::SetMulDivValue(int factor) {
    FMulDivValue = std::clamp(factor, 2, FIsFloat ? 100 : 10);
}

std::string TNumberEditLogic::FormatValue(double value) const {
    if (!FIsFloat)
        return std::to_string(static_cast<long long>(value));
    if (value == 0)
        return "0";
    return FormatFloat(FloatFormatList.GetFormat(value), value, DecimalSeparator);
}

std::string TNumberEditLogic::LimitText(double limit) const {
    return FormatValue(limit);
}

TNumberEditLogic::LimitCrossed TNumberEditLogic::Crossed(double value) const {
    if (value < EffectiveMin())
        return LimitCrossed::Min;
    if (value > EffectiveMax())
        return LimitCrossed::Max;
    return LimitCrossed::None;
}

void TNumberEditLogic::Report(LimitCrossed crossed, bool rangeWhenBoth) const {
    if (crossed == LimitCrossed::None || !OnMessage)
        return;
    const LimitTexts& texts = Messages[LanguageIndex(Language)];
    std::string text;
    if (rangeWhenBoth && FMinEnabled && FMaxEnabled)
        text = std::string(texts.Range) + " " + LimitText(EffectiveMin()) + " .. " +
               LimitText(EffectiveMax());
    else if (crossed == LimitCrossed::Min)
        text = std::string(texts.BelowMin) + " " + LimitText(EffectiveMin());
    else
        text = std::string(texts.AboveMax) + " " + LimitText(EffectiveMax());
    OnMessage(texts.Caption, text + " !");
}

void TNumberEditLogic::ShowText(const std::string& text) {
    FText = text;
    FSelStart = std::min<int>(FSelStart, static_cast<int>(FText.size()));
    FSelLength = std::min<int>(FSelLength, static_cast<int>(FText.size()) - FSelStart);
}

void TNumberEditLogic::SetSelection(int start, int length) {
    FSelStart = std::clamp(start, 0, static_cast<int>(FText.size()));
    FSelLength = std::clamp(length, 0, static_cast<int>(FText.size()) - FSelStart);
}

double TNumberEditLogic::LimitValue(LimitCrossed crossed) const {
    return crossed == LimitCrossed::Min ? EffectiveMin() : EffectiveMax();
}

// The field takes the crossed limit, the caret after it.
void TNumberEditLogic::HoldLimit(LimitCrossed crossed) {
    FValue = LimitValue(crossed);
    FText = FormatValue(FValue);
    FSelStart = static_cast<int>(FText.size());
    FSelLength = 0;
    if (OnChange)
        OnChange();
}

void TNumberEditLogic::Clamp(bool report) {
    const LimitCrossed crossed = Crossed(FValue);
    if (crossed != LimitCrossed::None) {
        FValue = LimitValue(crossed);
        if (report && ShowMessages && !Loading)
            Report(crossed, FIsFloat);
    }
    ShowText(FormatValue(FValue));
}

void TNumberEditLogic::SetValue(double value) {
    if (FIsFloat && value == FValue && !FText.empty())
        return;
    FValue = FIsFloat ? value : std::trunc(value);
    Clamp(true);
    if (OnChange)
        OnChange();
}

void TNumberEditLogic::TextChanged(const std::string& text) {
    FText = text;
    if (const auto value = ReadText(text))
        FValue = *value;
    const LimitCrossed crossed = Crossed(FValue);
    if (crossed != LimitCrossed::None) {
        FValue = LimitValue(crossed);
        ShowText(FormatValue(FValue));
        Report(crossed, FIsFloat); // this check reports even with ShowMessages off
    }
    if (OnChange)
        OnChange();
}

bool TNumberEditLogic::InsertAtSelection(const std::string& inserted) {
    const std::string text =
        FText.substr(0, FSelStart) + inserted + FText.substr(FSelStart + FSelLength);
    const auto value = ReadNumber(text, FIsFloat, DecimalSeparator);
    const LimitCrossed crossed = value ? Crossed(*value) : LimitCrossed::None;
    if (crossed != LimitCrossed::None) {
        // The typed text crosses a limit: one message, and the field holds the limit (with
        // ReachLimit at once, otherwise through the check that follows every change).
        if (ShowMessages || !ReachLimit)
            Report(crossed, FIsFloat);
        HoldLimit(crossed);
        return true;
    }
    FSelStart += static_cast<int>(inserted.size());
    FSelLength = 0;
    TextChanged(text);
    return true;
}

bool TNumberEditLogic::TypeChar(char c) {
    if (ReadOnly)
        return false;
    return FIsFloat ? TypeFloat(c) : TypeInteger(c);
}

bool TNumberEditLogic::TypeFloat(char c) {
    // Each rule looks at the text as it will be once the selection is replaced.
    const std::string rest = FText.substr(0, FSelStart) + FText.substr(FSelStart + FSelLength);
    const std::size_t caret = static_cast<std::size_t>(FSelStart);
    const bool hasExponent = rest.find_first_of("Ee") != std::string::npos;
    const std::size_t separator = rest.find(DecimalSeparator);
    if (IsDigit(c))
        return InsertAtSelection(std::string(1, c));
    if (c == '-') {
        const bool atStart = caret == 0 && rest.find('-') == std::string::npos;
        const bool afterExponent = caret > 0 && IsExponent(rest[caret - 1]);
        if (!atStart && !afterExponent)
            return false;
        return InsertAtSelection("-");
    }
    if (IsExponent(c)) {
        if (hasExponent || caret == 0 || (separator != std::string::npos && caret <= separator))
            return false;
        return InsertAtSelection(std::string(1, c));
    }
    if (c == DecimalSeparator) {
        const std::size_t exponent = rest.find_first_of("Ee");
        if (separator != std::string::npos || (exponent != std::string::npos && exponent < caret) ||
            (caret < rest.size() && rest[caret] == '-'))
            return false;
        return InsertAtSelection(std::string(1, c));
    }
    return false;
}

bool TNumberEditLogic::TypeInteger(char c) {
    const bool wholeSelected =
        FSelStart == 0 && FSelLength == static_cast<int>(FText.size()) && !FText.empty();
    if (c == '-') {
        if (EffectiveMin() >= 0 || FText.find('-') != std::string::npos || FSelStart != 0 ||
            wholeSelected)
            return false;
        // The sign replaces the selection; the value is read again, so a lone sign keeps the
        // previous value until its digits follow.
        const std::string text = "-" + FText.substr(FSelLength);
        FSelStart = 1;
        FSelLength = 0;
        TextChanged(text);
        return true;
    }
    if (!IsDigit(c))
        return false;
    std::string text = FText.substr(0, FSelStart) + c + FText.substr(FSelStart + FSelLength);
    const auto value = ReadNumber(text, false, DecimalSeparator);
    if (!value)
        return false;
    // Leading zeros go, unless the keystroke leaves the value as it was and the text is still
    // no longer than the digits of the larger limit.
    const std::size_t digitsStart = text[0] == '-' ? 1 : 0;
    const std::size_t limitDigits =
        std::to_string(
            static_cast<long long>(std::max(std::abs(EffectiveMin()), std::abs(EffectiveMax()))))
            .size();
    int caret = FSelStart + 1;
    if (!(*value == FValue && text.size() <= limitDigits)) {
        while (text.size() > digitsStart + 1 && text[digitsStart] == '0') {
            text.erase(digitsStart, 1);
            caret = std::max(static_cast<int>(digitsStart), caret - 1);
        }
    }
    const LimitCrossed crossed = Crossed(*value);
    if (crossed != LimitCrossed::None) {
        if (ReachLimit) {
            HoldLimit(crossed);
        } else if (ShowMessages) {
            Report(crossed, false);
        }
        return true;
    }
    FSelStart = caret;
    FSelLength = 0;
    TextChanged(text);
    return true;
}

double TNumberEditLogic::LastDigitStep() const {
    const std::size_t exponent = FText.find_first_of("Ee");
    const std::size_t mantissaEnd = exponent == std::string::npos ? FText.size() : exponent;
    const std::size_t separator = FText.find(DecimalSeparator);
    int decimals = 0;
    if (separator != std::string::npos && separator < mantissaEnd)
        decimals = static_cast<int>(mantissaEnd - separator - 1);
    int power = 0;
    if (exponent != std::string::npos) {
        if (const auto value = ReadNumber(FText.substr(exponent + 1), false, DecimalSeparator))
            power = static_cast<int>(*value);
    }
    return std::pow(10.0, power - decimals);
}

bool TNumberEditLogic::StepFloat(int direction) {
    if (IncrementType == TQSIncrementType::itStable) {
        SetValue(FValue + direction * Increment);
        return true;
    }
    if (direction < 0 && !(FValue > 1e-20))
        return false;
    SetValue(FValue + direction * LastDigitStep());
    return true;
}

bool TNumberEditLogic::StepInteger(int direction) {
    double step = Increment;
    if (FSelLength > 0) {
        const int after = static_cast<int>(FText.size()) - (FSelStart + FSelLength);
        step = std::pow(10.0, after);
    }
    const double target = FValue + direction * step;
    const double limit = direction > 0 ? EffectiveMax() : EffectiveMin();
    double next = target;
    if ((direction > 0 && target > limit) || (direction < 0 && target < limit)) {
        if (!(Cycling && FValue == limit))
            return false;
        next = direction > 0 ? EffectiveMin() : EffectiveMax();
    }
    // The selection stays on the same digits when the text changes length.
    const int fromEnd = static_cast<int>(FText.size()) - FSelStart;
    FValue = next;
    ShowText(FormatValue(FValue));
    FSelStart = std::max(0, static_cast<int>(FText.size()) - fromEnd);
    FSelLength = std::min(FSelLength, static_cast<int>(FText.size()) - FSelStart);
    if (OnChange)
        OnChange();
    return true;
}

bool TNumberEditLogic::Step(int direction) {
    if (ReadOnly)
        return false;
    return FIsFloat ? StepFloat(direction) : StepInteger(direction);
}

bool TNumberEditLogic::MulDiv(double factor, bool multiply) {
    if (ReadOnly || FValue == 0)
        return false;
    double result = multiply ? FValue * factor : FValue / factor;
    if (!FIsFloat)
        result = std::trunc(result);
    const LimitCrossed crossed = Crossed(result);
    if (crossed != LimitCrossed::None) {
        if (!ReachLimit)
            return false;
        result = LimitValue(crossed);
    }
    FValue = result;
    const int start = FSelStart;
    const int length = FSelLength;
    ShowText(FormatValue(FValue));
    SetSelection(start, length);
    if (OnChange)
        OnChange();
    return true;
}

bool TNumberEditLogic::MultiplyBy(const std::string& clipboard) {
    const auto factor = ReadNumber(Trimmed(clipboard), true, '.');
    if (!factor || std::abs(*factor) < SmallestFactor)
        return false;
    return MulDiv(*factor, true);
}

bool TNumberEditLogic::DivideBy(const std::string& clipboard) {
    const auto factor = ReadNumber(Trimmed(clipboard), true, '.');
    if (!factor || std::abs(*factor) < SmallestFactor)
        return false;
    return MulDiv(*factor, false);
}

bool TNumberEditLogic::Paste(const std::string& clipboard) {
    if (ReadOnly)
        return false;
    const std::string text = Trimmed(clipboard);
    const auto value = ReadNumber(text, FIsFloat, DecimalSeparator);
    if (!value || std::abs(*value) < SmallestFactor)
        return false;
    if (FIsFloat)
        return InsertAtSelection(text);
    bool taken = false;
    for (char c : text)
        taken |= TypeInteger(c);
    return taken;
}

bool TNumberEditLogic::Leave() {
    if (!FIsFloat)
        return true;
    const auto value = ReadText(FText);
    if (!value) {
        ShowText(FormatValue(FValue));
        return false;
    }
    if (*value != FValue)
        SetValue(*value);
    return true;
}

} // namespace kam
