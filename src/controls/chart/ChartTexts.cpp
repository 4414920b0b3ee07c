#include "ChartTexts.h"

#include <array>

namespace kam {
namespace {

using Row = std::array<std::string, LanguageCount>;

const std::array<Row, static_cast<std::size_t>(TChartText::Count)>& Texts() {
    static const std::array<Row, static_cast<std::size_t>(TChartText::Count)> texts{{
        {"Copy to clipboard", "Копировать в буфер обмена", "Копiювати в буфер обмiну"},
        {"Format", "Формат", "Формат"},
        {"Vector picture (SVG)", "Векторный рисунок (SVG)", "Векторний малюнок (SVG)"},
        {"Bitmap", "Растровый рисунок", "Растровий малюнок"},
        {"OK", "OK", "OK"},
        {"Cancel", "Отмена", "Вiдмiна"},
        {"Save chart to file", "Записать диаграмму в файл", "Записати дiаграму в файл"},
        {"Scalable Vector Graphics (*.svg)", "Масштабируемая векторная графика (*.svg)",
         "Масштабована векторна графiка (*.svg)"},
        {"PNG image (*.png)", "Рисунок PNG (*.png)", "Малюнок PNG (*.png)"},
        {"Windows Bitmap (*.bmp)", "Рисунок Windows Bitmap (*.bmp)",
         "Малюнок Windows Bitmap (*.bmp)"},
        {"The file \"%1\" already exists. Replace it?", "Файл \"%1\" уже существует. Заменить его?",
         "Файл \"%1\" вже iснує. Замiнити його?"},
        {"The chart could not be written to the file \"%1\": %2",
         "Не удалось записать диаграмму в файл \"%1\": %2",
         "Не вдалося записати дiаграму в файл \"%1\": %2"},
        {"Error", "Ошибка", "Помилка"},
        {"Confirm", "Подтверждение", "Пiдтвердження"},
        {"&Properties", "&Свойства", "&Властивостi"},
        {"L&abel", "&Метки", "&Мiтки"},
        {"&Font", "&Шрифт", "&Шрифт"},
        {"&Color", "&Цвет", "&Колiр"},
        {"Back&ground color", "Цвет &фона", "Колiр &фону"},
        {"&Alignment", "&Выравнивание", "&Вирiвнювання"},
        {"Left", "Слева", "Злiва"},
        {"Center", "По центру", "По центру"},
        {"Right", "Справа", "Справа"},
        {"&Border", "&Рамка", "&Рамка"},
        {"&Width", "&Толщина", "&Товщина"},
        {"Visible", "Видимость", "Видимiсть"},
        {"Style", "Стиль", "Стиль"},
        {"Shadow", "Тень", "Тiнь"},
        {"&Over Plot Area", "&Поверх области построения", "&Над областю побудування"},
        {"Full nam&es", "Полные &имена", "Повнi &iмена"},
        {"&Line", "&Линия", "&Лiнiя"},
        {"Po&int", "То&чка", "Т&очка"},
        {"Fill color", "Цвет заливки", "Колiр заливки"},
        {"Frame color", "Цвет рамки", "Колiр рамки"},
        {"Shape", "Форма", "Форма"},
        {"Size", "Размер", "Розмiр"},
        {"Ma&jor gridlines", "&Главная сетка", "&Головна сiтка"},
        {"Mi&nor gridlines", "&Вспомогательная сетка", "&Допомiжна сiтка"},
        {"&Scale", "&Шкала", "&Шкала"},
        {"Linear", "Линейная", "Лiнiйна"},
        {"Logarithmic", "Логарифмическая", "Логарифмiчна"},
        {"&ToolBar", "&Панель инструментов", "&Панель iнструментiв"},
        {"&User defined...", "&Пользовательское...", "&Користувацьке..."},
    }};
    return texts;
}

} // namespace

const std::string& ChartText(TChartText text, TQSLanguage language) {
    return Texts()[static_cast<std::size_t>(text)]
                  [static_cast<std::size_t>(LanguageIndex(language))];
}

} // namespace kam
