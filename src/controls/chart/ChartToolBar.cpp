#include "ChartToolBar.h"

#include <array>

namespace kam {
namespace {

struct ButtonText {
    int Group;
    bool Toggle;
    std::array<std::string, LanguageCount> Hint;
};

const std::array<ButtonText, ToolBarOptionCount>& Buttons() {
    static const std::array<ButtonText, ToolBarOptionCount> buttons{{
        {1,
         true,
         {"Logarithmic/linear horizontal axis", "Логарифмическая/линейная горизонтальная ось",
          "Логарифмiчна/лiнiйна горизонтальна вiсь"}},
        {1,
         true,
         {"Logarithmic/linear vertical axis", "Логарифмическая/линейная вертикальная ось",
          "Логарифмiчна/лiнiйна вертикальна вiсь"}},
        {2,
         true,
         {"Horizontal major gridlines", "Главная сетка горизонтальной оси",
          "Головна сiтка горизонтальної вiсi"}},
        {3,
         true,
         {"Vertical major gridlines", "Главная сетка вертикальной оси",
          "Головна сiтка вертикальної вiсi"}},
        {4, true, {"Axes auto scaling", "Автомасштабирование осей", "Автомасштабування осей"}},
        {4, false, {"Undo zoom", "Отменить масштабирование осей", "Вiдмiнити масштабування осей"}},
        {5, true, {"Legend", "Легенда", "Легенда"}},
        {5,
         true,
         {"Legend is over Plot Area", "Легенда поверх области построения диаграммы",
          "Легенда над областю побудування дiаграми"}},
        {10,
         false,
         {"Save chart to file", "Записать диаграмму в файл", "Записати дiаграму в файл"}},
        {11,
         false,
         {"Copy chart to Clipboard", "Скопировать диаграмму в буфер обмена",
          "Скопiювати дiаграму в буфер обмiну"}},
    }};
    return buttons;
}

const ButtonText& Of(TQSToolBarOption option) {
    return Buttons()[static_cast<std::size_t>(option)];
}

} // namespace

int ToolBarGroup(TQSToolBarOption option) {
    return Of(option).Group;
}

bool ToolBarButtonIsToggle(TQSToolBarOption option) {
    return Of(option).Toggle;
}

const std::string& ToolBarHint(TQSToolBarOption option, TQSLanguage language) {
    return Of(option).Hint[static_cast<std::size_t>(LanguageIndex(language))];
}

std::vector<TToolBarButton> ToolBarLayout(const TQSToolBarSettings& settings, int scroll) {
    std::vector<TToolBarButton> buttons;
    int x = settings.ButtonLeft - scroll * settings.ButtonWidth;
    int group = -1;
    for (int i = 0; i < ToolBarOptionCount; ++i) {
        const auto option = static_cast<TQSToolBarOption>(i);
        if (!settings.Options.Contains(option))
            continue;
        if (group >= 0 && ToolBarGroup(option) != group)
            x += settings.ButtonSpace;
        group = ToolBarGroup(option);
        buttons.push_back({option,
                           {x, settings.ButtonTop, x + settings.ButtonWidth,
                            settings.ButtonTop + settings.ButtonHeight}});
        x += settings.ButtonWidth;
    }
    return buttons;
}

} // namespace kam
