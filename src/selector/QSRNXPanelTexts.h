/*
 * Holds the fixed texts a radionuclide panel shows: its context-menu captions in three languages,
 * the hints of its undo and redo buttons, and the captions of its filter dialog. The menu captions
 * form one table indexed first by language, then by item position. Each "-" entry marks a
 * separator. Captions that start with a run of blanks continue the sort line above them, so each
 * sort key sits under the words of the first one.
 */
#pragma once

#include "common/Language.h"
#include "text/Utf8.h"

namespace kam {

// The panel's context menu: items 0 to 10, separators at 2 and 7, in English, Russian,
// Ukrainian.
inline constexpr int PanelMenuItemCount = 11;
// There are LanguageCount rows of PanelMenuItemCount captions each. Every row must keep the same
// items at the same positions, because one item index picks the same entry in any language. An "&"
// marks the accelerator letter, as Qt menus read it.
inline constexpr const char* PanelMenuCaptions[LanguageCount][PanelMenuItemCount] = {
    {"&Independent choice of element and atomic mass", "&Radionuclides list", "-",
     "Sort by: element &symbol", "              element &name", "              periodic &table",
     "              atomic &mass", "-", "Filter...", "Element filter...", "Radionuclide filter..."},
    {"&Независимый выбор элемента и атомной массы", "Список &радионуклидов", "-",
     "Сортировка по: &обозначениям элементов", "                           названиям &элементов",
     "                           периодической &таблице",
     "                           атомной &массе", "-", "Фильтр...", "Фильтр элементов...",
     "Фильтр радионуклидов..."},
    {"&Незалежний вибiр елемента та атомної маси", "Список &радiонуклiдiв", "-",
     "Сортування за: &позначеннями елементiв", "                           назвами &елементiв",
     "                           перiодичною &таблицею",
     "                           атомною &масою", "-", "Фiльтр...", "Фiльтр елементiв...",
     "Фiльтр радiонуклiдiв..."}};

// Hints of the undo and redo buttons (spelled as the program has always shown them).
inline constexpr const char* UndoHint = "History: Undo the radionuclide choise";
inline constexpr const char* RedoHint = "History: Redo the radionuclide choise";

// The filter dialog.
inline constexpr const char* FilterDialogCaption = "Filter dialog";
// These are the tab captions of the filter dialog's two pages, followed by the captions of the
// check boxes that switch each filter on.
inline constexpr const char* ElementsPageCaption = "Elements";
inline constexpr const char* RadionuclidesPageCaption = "Radionuclides";
inline constexpr const char* UseElementFilterCaption = "Use element filter";
inline constexpr const char* UseRNXFilterCaption = "Use radionuclide filter";

} // namespace kam
