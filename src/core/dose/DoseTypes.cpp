#include "DoseTypes.h"

#include "common/FloatFormat.h"

#include <algorithm>
#include <utility>

namespace kam {
namespace {

template <std::size_t... Organ>
std::array<TVELTOrganData, SourceOrganCount> SeriesFrom(std::pmr::memory_resource* store,
                                                        std::index_sequence<Organ...>) {
    return {((void)Organ, TVELTOrganData(store))...};
}

} // namespace

TVELTActivityData::TVELTActivityData(std::pmr::memory_resource* store)
    : FActivityData(SeriesFrom(store, std::make_index_sequence<SourceOrganCount>())) {}

const std::array<std::string_view, IntakePathCount> IntakePathNames = {"Ingestion", "Inhalation",
                                                                       "Injection"};

const std::array<std::string_view, SexCount> SexNames = {"Male", "Female"};

const std::array<std::string_view, TargetOrganCount> TargetOrganNames = {
    "Bone marrow",     "Colon",           "Lung",        "Stomach",
    "Breast",          "Ovaries",         "Testes",      "Urinary bladder",
    "Oesophagus",      "Liver",           "Thyroid",     "Bone Surface",
    "Brain",           "Salivary glands", "Skin",        "Adrenals",
    "ET of HRTM",      "Gall bladder",    "Heart",       "Kidneys",
    "Lymphatic nodes", "Muscle",          "Oral mucosa", "Pancreas",
    "Prostate",        "Small intestine", "Spleen",      "Thymus",
    "Uterus",          "Remainder"};

const std::array<std::string_view, SourceOrganCount> SourceOrganNames = {"Skeleton*",
                                                                         "Thyroid*",
                                                                         "Liver*",
                                                                         "Lungs*",
                                                                         "Alimentary Tract*",
                                                                         "Whole Body",
                                                                         "Urine (24-hour sample)",
                                                                         "Faeces (24-hour sample)"};

const std::array<std::string_view, SourceOrganCount> SourceOrganNotes = {
    "Sum of the content in bone surface, bone volume, bone marrow and skeleton blood fraction",
    "Sum of the content in thyroid and thyroid blood fraction",
    "Sum of the content in liver and liver blood fraction",
    "Sum of the content in bronchioles, bronchi, thoracic lymph nodes, alveolar-interstitial "
    "region, other thoracic lung tissues and thoracic lung blood fraction",
    "Sum of the content in stomach, small intestine, colon, rectosigmoid and corresponding "
    "blood fraction",
    "",
    "",
    ""};

const std::array<float, AMADCount> AMADValues = {0.001f, 0.003f, 0.01f, 0.03f, 0.1f, 0.3f,
                                                 1.0f,   3.0f,   5.0f,  10.0f, 20.0f};

const std::array<std::string, AMADCount>& AMADTexts() {
    static const auto texts = [] {
        std::array<std::string, AMADCount> result;
        for (int i = 0; i < AMADCount; ++i)
            result[i] = FormatFloat("0.###", AMADValues[i]);
        return result;
    }();
    return texts;
}

namespace {

// Runs of equally spaced times: first, step, count.
struct TimeRun {
    double First;
    double Step;
    int Count;
};

constexpr TimeRun BioassayTimeRuns[] = {
    {0, 0, 1},         {1.0 / 24, 1.0 / 24, 3},
    {0.25, 0.125, 14}, {2, 0.25, 13},
    {5.5, 0.5, 10},    {11, 1, 90},
    {110, 10, 26},     {365, 0, 1},
    {370, 10, 73},     {1095, 5, 2},
    {1200, 100, 25},   {3650, 0, 1},
    {4000, 1000, 15},  {18250, 0, 1},
};

} // namespace

const std::array<float, BioassayTimeCount>& BioassayTimes() {
    static const auto times = [] {
        std::array<float, BioassayTimeCount> result{};
        int index = 0;
        for (const TimeRun& run : BioassayTimeRuns) {
            for (int k = 0; k < run.Count; ++k)
                result.at(index++) = static_cast<float>(run.First + k * run.Step);
        }
        return result;
    }();
    return times;
}

int TVELTActivityResultData::GetMaxSeriesLength() const {
    std::size_t longest = 0;
    for (int c = 0; c < SourceOrganCount; ++c) {
        if (FOrganPresentSet.Contains(static_cast<TVELTSourceOrgan>(c)))
            longest = std::max(longest, FActivityData[c].size());
    }
    return static_cast<int>(longest);
}

} // namespace kam
