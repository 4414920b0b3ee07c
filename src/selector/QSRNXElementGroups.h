#pragma once

#include "nuclides/RNXElement.h"

#include <cstdint>
#include <functional>

namespace kam {

// Colours of the element groups in the periodic-table popup, as 0x00BBGGRR values.
class TQSRNXElementGroups {
public:
    enum Group {
        AlkaliMetals,
        AlkalineEarthMetals,
        TransitionMetals,
        OtherMetals,
        NonMetals,
        NobleGasses,
        LantanideSeries,
        ActinideSeries,
        GroupCount
    };

    std::uint32_t Color(Group group) const { return FColors[group]; }
    // Raises OnChange when the colour differs.
    void SetColor(Group group, std::uint32_t color);
    void Assign(const TQSRNXElementGroups& source);

    // The group colour: alkali, alkaline earth, other metals, non-metals, noble gases,
    // lanthanides and actinides are tested in that order; anything else is a transition metal.
    std::uint32_t GetElementColor(TRNXElement AElement) const;
    static Group GroupOf(TRNXElement AElement);

    std::function<void()> OnChange;

private:
    std::uint32_t FColors[GroupCount] = {0x0099CCFF, 0x00CCFFCC, 0x0000CC99, 0x008080FF,
                                         0x00CCFFFF, 0x00CC99FF, 0x00FFFFCC, 0x00FFCC99};
};

} // namespace kam
