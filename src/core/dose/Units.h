#pragma once

#include "common/EnumSet.h"
#include "common/Language.h"

#include <cstdint>
#include <string_view>

namespace kam {

enum class TQSActivityUnit : std::uint8_t {
    au_aBq,
    au_fBq,
    au__pBq,
    au_nBq,
    au_mkBq,
    au__mBq,
    au_cBq,
    au_dBq,
    au_Bq,
    au_kBq,
    au_MBq,
    au_GBq,
    au_TBq,
    au_PBq,
    au_EBq,
    au_aCi,
    au_fCi,
    au_pCi,
    au_nCi,
    au_mkCi,
    au_mCi,
    au_cCi,
    au_dCi,
    au_Ci,
    au_kCi,
    au__MCi,
    au_GCi,
    au_TCi,
    au__PCi,
    au_ECi
};

enum class TQSDoseUnit : std::uint8_t {
    du_aSv,
    du_fSv,
    du_pSv,
    du_nSv,
    du_mkSv,
    du_mSv,
    du_cSv,
    du_dSv,
    du_Sv,
    du_kSv,
    du__MSv,
    du_GSv,
    du_TSv,
    du__PSv,
    du_ESv,
    du_aRem,
    du_fRem,
    du_pRem,
    du_nRem,
    du_mkRem,
    du_mRem,
    du_cRem,
    du_dRem,
    du_Rem,
    du_kRem,
    du__MRem,
    du_GRem,
    du_TRem,
    du__PRem,
    du_ERem
};

enum class TQSTimeUnit : std::uint8_t { tuYear, tuDay, tuHour, tuMin, tuSec, tuMSec, tuMkSec };

enum class TQSLengthUnit : std::uint8_t {
    lu_am,
    lu_fm,
    lu_pm,
    lu_nm,
    lu_mkm,
    lu_mm,
    lu_cm,
    lu_dm,
    lu_m,
    lu_km,
    lu__Mm,
    lu_Gm,
    lu_Tm,
    lu__Pm,
    lu_Em
};

inline constexpr int ActivityUnitCount = 30;
inline constexpr int DoseUnitCount = 30;
inline constexpr int TimeUnitCount = 7;
inline constexpr int LengthUnitCount = 15;

using TQSActivityUnitSet = EnumSet<TQSActivityUnit, std::uint32_t>;
using TQSDoseUnitSet = EnumSet<TQSDoseUnit, std::uint32_t>;
using TQSTimeUnitSet = EnumSet<TQSTimeUnit, std::uint8_t>;
using TQSLengthUnitSet = EnumSet<TQSLengthUnit, std::uint16_t>;

// Becquerels per unit.
double ActivityUnitFactor(TQSActivityUnit unit);
// Sieverts per unit.
double DoseUnitFactor(TQSDoseUnit unit);
// Units per day, with a year of 365.25 days.
double TimeUnitFactor(TQSTimeUnit unit);
// Units per day, with a year of 365 days (the bioassay time grid).
double TimeUnitFactor365(TQSTimeUnit unit);

std::string_view ActivityUnitText(TQSActivityUnit unit, TQSLanguage language);
std::string_view DoseUnitText(TQSDoseUnit unit, TQSLanguage language);
std::string_view LengthUnitText(TQSLengthUnit unit, TQSLanguage language);
std::string_view TimeUnitShortName(TQSTimeUnit unit, TQSLanguage language);
std::string_view TimeUnitLongName(TQSTimeUnit unit, TQSLanguage language);
std::string_view TimeUnitPluralName(TQSTimeUnit unit, TQSLanguage language);

// Conversions from the base units (Bq, Sv, Sv per Bq, days) to display units.
double ActivityFromBq(double becquerels, TQSActivityUnit unit);
double DoseFromSv(double sieverts, TQSDoseUnit unit);
double CoefficientFromSvPerBq(double svPerBq, TQSDoseUnit dose, TQSActivityUnit activity);
double TimeFromDays(double days, TQSTimeUnit unit);

struct TimeInUnit {
    double Value;
    TQSTimeUnit Unit;
};

// A readable unit for a duration in days: hours and below for up to one day, days up to a
// year, years beyond.
TimeInUnit ChooseTimeUnit(double days);

} // namespace kam
