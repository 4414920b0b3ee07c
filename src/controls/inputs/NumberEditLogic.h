#pragma once

#include "common/FloatFormatList.h"
#include "common/Language.h"

#include <functional>
#include <optional>
#include <string>

namespace kam {

enum class TQSIncrementType { itStable, itLastDigit };

// What a numeric edit field does with its text and value, free of any widget: typing rules,
// limits with their messages, stepping, multiplying and dividing, pasting, leaving the field.
// The text and the selection are the field's; the widget copies them in and out.
class TNumberEditLogic {
public:
    explicit TNumberEditLogic(bool isFloat);

    bool IsFloat() const { return FIsFloat; }

    // Settings.
    TQSLanguage Language = TQSLanguage::l_English;
    bool ReachLimit = false;
    bool ShowMessages = true;
    bool ReadOnly = false;
    double Increment = 1;
    TQSIncrementType IncrementType = TQSIncrementType::itStable;
    bool Cycling = false;
    char DecimalSeparator = '.';
    TQSFloatFormatList FloatFormatList;
    bool Loading = false; // while the form is being loaded no clamp is reported
    // The value an empty text stands for; without one an empty float text is no number.
    std::optional<double> EmptyValue;

    // Messages (caption, text) and text changes are reported through these.
    std::function<void(const std::string&, const std::string&)> OnMessage;
    std::function<void()> OnChange;

    double MinValue() const { return FMinValue; }
    double MaxValue() const { return FMaxValue; }
    bool MinValueEnabled() const { return FMinEnabled; }
    bool MaxValueEnabled() const { return FMaxEnabled; }
    void SetMinValue(double value);
    void SetMaxValue(double value);
    void SetMinValueEnabled(bool enabled);
    void SetMaxValueEnabled(bool enabled);
    double EffectiveMin() const;
    double EffectiveMax() const;
    int MulDivValue() const { return FMulDivValue; }
    void SetMulDivValue(int factor);

    // Value and text.
    double Value() const { return FValue; }
    void SetValue(double value);
    const std::string& Text() const { return FText; }
    int SelStart() const { return FSelStart; }
    int SelLength() const { return FSelLength; }
    void SetSelection(int start, int length);
    // The text changed (typed by hand or set): the value is read from it and checked.
    void TextChanged(const std::string& text);
    std::string FormatValue(double value) const;

    // Keys and commands; each returns whether it was taken.
    bool TypeChar(char c);
    bool StepUp() { return Step(+1); }
    bool StepDown() { return Step(-1); }
    bool Multiply() { return MulDiv(FMulDivValue, true); }
    bool Divide() { return MulDiv(FMulDivValue, false); }
    // By the number on the clipboard (Shift with the keypad keys).
    bool MultiplyBy(const std::string& clipboard);
    bool DivideBy(const std::string& clipboard);
    bool Paste(const std::string& clipboard);
    // Leaving the field: false when the focus must stay (a float text that is no number).
    bool Leave();

    static std::optional<double> ReadNumber(const std::string& text, bool isFloat, char separator);
    // The field's own reading of a text: ReadNumber, or EmptyValue for an empty text.
    std::optional<double> ReadText(const std::string& text) const;

private:
    enum class LimitCrossed { None, Min, Max };
    LimitCrossed Crossed(double value) const;
    double LimitValue(LimitCrossed crossed) const;
    void HoldLimit(LimitCrossed crossed);
    void Report(LimitCrossed crossed, bool rangeWhenBoth) const;
    void ShowText(const std::string& text);
    void Clamp(bool report);
    bool Step(int direction);
    bool StepFloat(int direction);
    bool StepInteger(int direction);
    double LastDigitStep() const;
    bool MulDiv(double factor, bool multiply);
    bool InsertAtSelection(const std::string& inserted);
    bool TypeFloat(char c);
    bool TypeInteger(char c);
    std::string LimitText(double limit) const;

    bool FIsFloat;
    double FMinValue = 0;
    double FMaxValue = 100;
    bool FMinEnabled = false;
    bool FMaxEnabled = false;
    int FMulDivValue = 10;
    double FValue = 0;
    std::string FText = "0";
    int FSelStart = 0;
    int FSelLength = 0;
};

} // namespace kam
