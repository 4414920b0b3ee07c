#include "Units.h"

#include "common/ShortestDecimal.h"

namespace kam {
namespace {

struct ActivityUnitRow {
    double Factor;
    std::string_view Texts[LanguageCount];
};

constexpr ActivityUnitRow ActivityUnits[ActivityUnitCount] = {
    {1e-18, {"aBq", "аБк", "аБк"}},  {1e-15, {"fBq", "фБк", "фБк"}},
    {1e-12, {"pBq", "пБк", "пБк"}},  {1e-9, {"nBq", "нБк", "нБк"}},
    {1e-6, {"µBq", "мкБк", "мкБк"}}, {1e-3, {"mBq", "мБк", "мБк"}},
    {1e-2, {"cBq", "сБк", "сБк"}},   {1e-1, {"dBq", "дБк", "дБк"}},
    {1.0, {"Bq", "Бк", "Бк"}},       {1e3, {"kBq", "кБк", "кБк"}},
    {1e6, {"MBq", "МБк", "МБк"}},    {1e9, {"GBq", "ГБк", "ГБк"}},
    {1e12, {"TBq", "ТБк", "ТБк"}},   {1e15, {"PBq", "ПБк", "ПБк"}},
    {1e18, {"EBq", "ЭБк", "ЕБк"}},   {3.7e-8, {"aCi", "аКи", "аКi"}},
    {3.7e-5, {"fCi", "фКи", "фКi"}}, {3.7e-2, {"pCi", "пКи", "пКi"}},
    {37.0, {"nCi", "нКи", "нКi"}},   {3.7e4, {"µCi", "мкКи", "мкКi"}},
    {3.7e7, {"mCi", "мКи", "мКi"}},  {3.7e8, {"cCi", "сКи", "сКi"}},
    {3.7e9, {"dCi", "дКи", "дКi"}},  {3.7e10, {"Ci", "Ки", "Кi"}},
    {3.7e13, {"kCi", "кКи", "кКi"}}, {3.7e16, {"MCi", "МКи", "МКi"}},
    {3.7e19, {"GCi", "ГКи", "ГКi"}}, {3.7e22, {"TCi", "ТКи", "ТКi"}},
    {3.7e25, {"PCi", "ПКи", "ПКi"}}, {3.7e28, {"ECi", "ЭКи", "ЕКi"}},
};

constexpr ActivityUnitRow DoseUnits[DoseUnitCount] = {
    {1e-18, {"aSv", "аЗв", "аЗв"}},    {1e-15, {"fSv", "фЗв", "фЗв"}},
    {1e-12, {"pSv", "пЗв", "пЗв"}},    {1e-9, {"nSv", "нЗв", "нЗв"}},
    {1e-6, {"µSv", "мкЗв", "мкЗв"}},   {1e-3, {"mSv", "мЗв", "мЗв"}},
    {1e-2, {"cSv", "сЗв", "сЗв"}},     {1e-1, {"dSv", "дЗв", "дЗв"}},
    {1.0, {"Sv", "Зв", "Зв"}},         {1e3, {"kSv", "кЗв", "кЗв"}},
    {1e6, {"MSv", "МЗв", "МЗв"}},      {1e9, {"GSv", "ГЗв", "ГЗв"}},
    {1e12, {"TSv", "ТЗв", "ТЗв"}},     {1e15, {"PSv", "ПЗв", "ПЗв"}},
    {1e18, {"ESv", "ЭЗв", "ЕЗв"}},     {1e-20, {"arem", "абэр", "абер"}},
    {1e-17, {"frem", "фбэр", "фбер"}}, {1e-14, {"prem", "пбэр", "пбер"}},
    {1e-11, {"nrem", "нбэр", "нбер"}}, {1e-8, {"µrem", "мкбэр", "мкбер"}},
    {1e-5, {"mrem", "мбэр", "мбер"}},  {1e-4, {"crem", "сбэр", "сбер"}},
    {1e-3, {"drem", "дбэр", "дбер"}},  {1e-2, {"rem", "бэр", "бер"}},
    {10.0, {"krem", "кбэр", "кбер"}},  {1e4, {"Mrem", "Мбэр", "Мбер"}},
    {1e7, {"Grem", "Гбэр", "Гбер"}},   {1e10, {"Trem", "Тбэр", "Тбер"}},
    {1e13, {"Prem", "Пбэр", "Пбер"}},  {1e16, {"Erem", "Эбэр", "Эбер"}},
};

struct TimeUnitRow {
    double Factor;
    double Factor365;
    std::string_view Short[LanguageCount];
    std::string_view Long[LanguageCount];
    std::string_view Plural[LanguageCount];
};

constexpr TimeUnitRow TimeUnits[TimeUnitCount] = {
    {1.0 / 365.25, 1.0 / 365.0, {"y", "л", "р"}, {"year", "год", "рiк"}, {"years", "годы", "роки"}},
    {1.0, 1.0, {"d", "д", "д"}, {"day", "день", "день"}, {"days", "дни", "днi"}},
    {24.0, 24.0, {"h", "ч", "год"}, {"hour", "час", "година"}, {"hours", "часы", "години"}},
    {1440.0,
     1440.0,
     {"m", "мин", "хв"},
     {"minute", "минута", "хвилина"},
     {"minutes", "минуты", "хвилини"}},
    {86400.0,
     86400.0,
     {"s", "с", "с"},
     {"second", "секунда", "секунда"},
     {"seconds", "секунды", "секунди"}},
    {8.64e7,
     8.64e7,
     {"ms", "мс", "мс"},
     {"millisecond", "миллисекунда", "мiлiсекунда"},
     {"milliseconds", "миллисекунды", "мiлiсекунди"}},
    {8.64e10,
     8.64e10,
     {"µs", "мкс", "мкс"},
     {"microsecond", "микросекунда", "мiкросекунда"},
     {"microseconds", "микросекунды", "мiкросекунди"}},
};

constexpr std::string_view LengthUnits[LanguageCount][LengthUnitCount] = {
    {"am", "fm", "pm", "nm", "µm", "mm", "cm", "dm", "m", "km", "Mm", "Gm", "Tm", "Pm", "Em"},
    {"ам", "фм", "пм", "нм", "мкм", "мм", "см", "дм", "м", "км", "Мм", "Гм", "Тм", "Пм", "Эм"},
    {"ам", "фм", "пм", "нм", "мкм", "мм", "см", "дм", "м", "км", "Мм", "Гм", "Тм", "Пм", "Ем"},
};

constexpr int Index(auto unit) {
    return static_cast<int>(unit);
}

} // namespace

double ActivityUnitFactor(TQSActivityUnit unit) {
    return ActivityUnits[Index(unit)].Factor;
}

double DoseUnitFactor(TQSDoseUnit unit) {
    return DoseUnits[Index(unit)].Factor;
}

double TimeUnitFactor(TQSTimeUnit unit) {
    return TimeUnits[Index(unit)].Factor;
}

double TimeUnitFactor365(TQSTimeUnit unit) {
    return TimeUnits[Index(unit)].Factor365;
}

std::string_view ActivityUnitText(TQSActivityUnit unit, TQSLanguage language) {
    return ActivityUnits[Index(unit)].Texts[LanguageIndex(language)];
}

std::string_view DoseUnitText(TQSDoseUnit unit, TQSLanguage language) {
    return DoseUnits[Index(unit)].Texts[LanguageIndex(language)];
}

std::string_view LengthUnitText(TQSLengthUnit unit, TQSLanguage language) {
    return LengthUnits[LanguageIndex(language)][Index(unit)];
}

std::string_view TimeUnitShortName(TQSTimeUnit unit, TQSLanguage language) {
    return TimeUnits[Index(unit)].Short[LanguageIndex(language)];
}

std::string_view TimeUnitLongName(TQSTimeUnit unit, TQSLanguage language) {
    return TimeUnits[Index(unit)].Long[LanguageIndex(language)];
}

std::string_view TimeUnitPluralName(TQSTimeUnit unit, TQSLanguage language) {
    return TimeUnits[Index(unit)].Plural[LanguageIndex(language)];
}

double ActivityFromBq(double becquerels, TQSActivityUnit unit) {
    return DecimalScaled(becquerels, 1.0, ActivityUnitFactor(unit));
}

double DoseFromSv(double sieverts, TQSDoseUnit unit) {
    return DecimalScaled(sieverts, 1.0, DoseUnitFactor(unit));
}

double CoefficientFromSvPerBq(double svPerBq, TQSDoseUnit dose, TQSActivityUnit activity) {
    return DecimalScaled(svPerBq, ActivityUnitFactor(activity), DoseUnitFactor(dose));
}

double TimeFromDays(double days, TQSTimeUnit unit) {
    return days * TimeUnitFactor(unit);
}

TimeInUnit ChooseTimeUnit(double days) {
    if (days <= 1.0) {
        auto unit = TQSTimeUnit::tuHour;
        while (Index(unit) < Index(TQSTimeUnit::tuMkSec) && days * TimeUnitFactor(unit) < 1.0)
            unit = static_cast<TQSTimeUnit>(Index(unit) + 1);
        return {days * TimeUnitFactor(unit), unit};
    }
    if (days / 365.25 <= 1.0)
        return {days, TQSTimeUnit::tuDay};
    return {days / 365.25, TQSTimeUnit::tuYear};
}

} // namespace kam
