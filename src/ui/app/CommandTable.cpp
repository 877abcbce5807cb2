// The command table of the main window: every command and submenu in one row,
// in the order of the window's command list. Submenus have no handler; their
// items are added by the parts that own them.
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "basket/BasketPart.h"
#include "chords/ChordsPart.h"
#include "editor/EditorPart.h"
#include "library/HistoryPart.h"
#include "library/LibraryEditPart.h"
#include "library/LibraryPart.h"
#include "output/ImportExportPart.h"
#include "output/PrintPart.h"
#include "song/SongViewPart.h"
#include "song/TransposePart.h"
#include "sound/SoundPart.h"

namespace varelkon {
namespace {

using I = Initial;
constexpr On Y = On::Yes, N = On::No, L = On::Leave, C = On::WhenCut;

// clang-format off
constexpr CommandRow kRows[] = {
  // name                    caption                              hint                                 icon shortcut  initial               song folder none  handler
  {"ActionRefresh",          "&Обновить список песен",            "Обновить список песен",             4,  "Ctrl+R", I::Enabled,           L, L, L, [](TForm1& w) { w.ActionRefreshExecute(); }},
  {"ActionHide",             "&Убрать дерево",                    "Убрать дерево",                     12, "Ctrl+H", I::Enabled,           L, L, L, [](TForm1& w) { w.Library().ActionHideExecute(); }},
  {"ActionFindSong",         "По&иск песни",                      "Поиск песни",                       51, "Ctrl+S", I::Disabled,          Y, Y, N, [](TForm1& w) { w.History().ActionFindSongExecute(); }},
  {"ActionNetConfig",        "&Параметры сети",                   "Параметры сети",                    49, "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Basket().ActionNetConfigExecute(); }},
  {"ActionAdd",              "&Добавить",                         "Добавить песню",                    5,  "Ins",    I::Disabled,          N, Y, N, [](TForm1& w) { w.ActionAddExecute(); }},
  {"ActionEdit",             "&Редактировать",                    "Редактировать песню",               6,  "Ctrl+E", I::Disabled,          Y, N, N, [](TForm1& w) { w.ActionEditExecute(); }},
  {"ActionPrint",            "&Печать",                           "Печать песни",                      26, "Ctrl+P", I::Disabled,          Y, N, N, [](TForm1& w) { w.Print().ActionPrintExecute(); }},
  {"ActionImport",           "&Импорт",                           "Импорт песни",                      15, "",       I::Disabled,          N, Y, N, [](TForm1& w) { w.ImportExport().ActionImportExecute(); }},
  {"ActionExport",           "&Экспорт",                          "Экспорт песни",                     14, "",       I::Disabled,          Y, N, N, [](TForm1& w) { w.ImportExport().ActionExportExecute(); }},
  {"ActionCut",              "&Вырезать",                         "Вырезать песню",                    10, "Ctrl+X", I::Disabled,          Y, N, N, [](TForm1& w) { w.LibraryEdit().ActionCutExecute(); }},
  {"ActionPaste",            "В&ставить",                         "Вставить песню",                    11, "Ctrl+V", I::Disabled,          N, C, N, [](TForm1& w) { w.LibraryEdit().ActionPasteExecute(); }},
  {"ActionRename",           "П&ереименовать",                    "Переименовать",                     8,  "Ctrl+N", I::Disabled,          Y, N, N, [](TForm1& w) { w.LibraryEdit().ActionRenameExecute(); }},
  {"ActionDelete",           "&Удалить",                          "Удалить",                           7,  "Del",    I::Disabled,          Y, Y, N, [](TForm1& w) { w.LibraryEdit().ActionDeleteExecute(); }},
  {"ActionAddFolder",        "Д&обавить папку",                   "Добавить папку",                    9,  "Ctrl+F", I::Enabled,           L, L, L, [](TForm1& w) { w.LibraryEdit().ActionAddFolderExecute(); }},
  {"ActionOpenFolder",       "О&ткрыть папку",                    "Открыть папку",                     29, "Ctrl+O", I::Disabled,          N, Y, N, [](TForm1& w) { w.LibraryEdit().ActionOpenFolderExecute(); }},
  {"ActionStandardToolBar",  "&Стандартная панель инструментов",  "Стандартная панель инструментов",   41, "",       I::Checked,           L, L, L, [](TForm1& w) { w.ActionStandardToolBarExecute(); }},
  {"ActionToolBarSong",      "Панель прослушивания &музыки",      "Панель прослушивания музыки",       42, "",       I::Checked,           L, L, L, [](TForm1& w) { w.ActionToolBarSongExecute(); }},
  {"ActionPlayMusic",        "&Играть музыку",                    "Играть музыку",                     32, "",       I::Disabled,          L, N, N, [](TForm1& w) { w.Sound().ActionPlayMusicExecute(); }},
  {"ActionStopMusic",        "&Остановить музыку",                "Остановить воспроизведение музыки", 31, "",       I::Disabled,          L, N, N, [](TForm1& w) { w.Sound().ActionStopMusicExecute(); }},
  {"ActionSelectMusic",      "&Выбор музыки для песни",           "Выбор музыки для песни",            33, "",       I::Disabled,          Y, N, N, [](TForm1& w) { w.Sound().ActionSelectMusicExecute(); }},
  {"ActionDeleteMusic",      "&Удалить музыку из песни",          "Удалить музыку из песни",           43, "",       I::Disabled,          Y, N, N, [](TForm1& w) { w.Sound().ActionDeleteMusicExecute(); }},
  {"ActionHotTrack",         "&Подсветка песни",                  "Подсветка песни",                   45, "",       I::Checked,           L, L, L, [](TForm1& w) { w.Library().ActionHotTrackExecute(); }},
  {"ActionLines",            "&Линии в дереве песен",             "Линии в дереве песен",              56, "",       I::Checked,           L, L, L, [](TForm1& w) { w.Library().ActionLinesExecute(); }},
  {"ActionStatusBar",        "С&трока статуса",                   "Строка статуса",                    44, "",       I::Checked,           L, L, L, [](TForm1& w) { w.ActionStatusBarExecute(); }},
  {"ActionPages",            "Страничная разбивка",               "Страничная разбивка",               57, "",       I::CheckableDisabled, Y, N, N, [](TForm1& w) { w.SongView().ActionPagesExecute(); }},
  {"ActionHideAccords",      "Скрыть аккорды",                    "Скрыть аккорды",                    25, "",       I::CheckableDisabled, Y, N, N, [](TForm1& w) { w.SongView().ActionHideAccordsExecute(); }},
  {"ActionDropBasket",       "&Корзинка",                         "Корзинка",                          48, "Ctrl+B", I::Unchecked,         L, L, L, [](TForm1& w) { w.Basket().ActionDropBasketExecute(); }},
  {"ActionChangeColors",     "&Настройка цветов",                 "Настройка цветов",                  47, "",       I::Disabled,          Y, N, N, [](TForm1& w) { w.SongView().ActionChangeColorsExecute(); }},
  {"ActionDrag",             "Перетягивание песен",               "Перетягивание песен",               58, "",       I::Unchecked,         L, L, L, [](TForm1& w) { w.Library().ActionDragExecute(); }},
  {"ActionReference",        "&Справка",                          "Справка",                           2,  "F1",     I::Enabled,           L, L, L, [](TForm1& w) { w.ActionReferenceExecute(); }},
  {"ActionAbout",            "&О программе",                      "О программе",                       1,  "",       I::Enabled,           L, L, L, [](TForm1& w) { w.ActionAboutExecute(); }},
  {"ActionExit",             "&Выход",                            "Выход",                             0,  "Ctrl+Q", I::Enabled,           L, L, L, [](TForm1& w) { w.ActionExitExecute(); }},
  {"ActionTempo",            "ActionTempo",                       "Метроном",                          50, "",       I::CheckableDisabled, Y, N, N, [](TForm1& w) { w.Sound().ActionTempoExecute(); }},
  {"ActionKeyDown",          "Тон &ниже",                         "Транспонировать на полутон ниже",   68, "F7",     I::Disabled,          Y, N, N, [](TForm1& w) { w.Transpose().ActionKeyDownExecute(); }},
  {"ActionKeyUp",            "Тон &выше",                         "Транспонировать на полутон выше",   69, "F8",     I::Disabled,          Y, N, N, [](TForm1& w) { w.Transpose().ActionKeyUpExecute(); }},
  {"ActionCapoDown",         "Каподастр н&иже",                   "Каподастр на лад ниже",             70, "Shift+F7", I::Disabled,        Y, N, N, [](TForm1& w) { w.Transpose().ActionCapoDownExecute(); }},
  {"ActionCapoUp",           "Каподастр в&ыше",                   "Каподастр на лад выше",             71, "Shift+F8", I::Disabled,        Y, N, N, [](TForm1& w) { w.Transpose().ActionCapoUpExecute(); }},
  {"ActionBack",             "Назад",                             "Назад",                             54, "",       I::Disabled,          Y, Y, N, [](TForm1& w) { w.History().ActionBackExecute(); }},
  {"ActionForward",          "Вперёд",                            "Вперёд",                            55, "",       I::Disabled,          Y, Y, N, [](TForm1& w) { w.History().ActionForwardExecute(); }},

  // Submenus: the menu bar's menus, the shared submenus and their drop-down buttons.
  {"MProgram",               "П&рограмма",                        "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MSong",                  "П&есня",                            "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MMusic",                 "&Музыка",                           "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MHistory",               "&История",                          "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MView",                  "&Вид",                              "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MHelp",                  "&Помощь",                           "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MTuning",                "&Настройка гитары",                 "Настройка гитары",                  3,  "",       I::Enabled,           L, L, L, nullptr, true, "ToolButtonTuning"},
  {"MSpeedScroll",           "&Скорость прокрутки песни",         "Скорость прокрутки песни",          53, "",       I::Enabled,           Y, N, N, nullptr, true, "ToolButtonScrollSpeed"},
  {"MFontSizeView",          "&Размер шрифта просмотра",          "",                                  52, "",       I::Disabled,          Y, N, N, nullptr, true},
  {"MFont",                  "Р&азмер шрифта печати",             "",                                  27, "",       I::Disabled,          Y, N, N, nullptr, true, "ToolButtonFont"},
  {"PMMusic",                "&Музыка",                           "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"PMFont",                 "Р&азмер шрифта печати",             "",                                  27, "",       I::Enabled,           L, L, L, nullptr, true},
};

// The song editor's commands. The line commands start disabled and then
// follow the caret: on from line 2 on.
constexpr CommandRow kEditorRows[] = {
  // name                    caption                              hint                                 icon shortcut  initial               song folder none  handler
  {"ActionExit",             "&Закрыть",                          "Закрыть редактор",                  66, "Ctrl+Q", I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionExitExecute(); }},
  {"ActionImport",           "&Импорт текста",                    "Импорт текста",                     15, "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionImportExecute(); }},
  {"ActionExport",           "&Экспорт текста",                   "Экспорт текста",                    14, "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionExportExecute(); }},
  {"ActionExitDontSave",     "Выход &без изменений",              "Выход без изменений",               65, "Ctrl+W", I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionExitDontSaveExecute(); }},
  {"ActionUndo",             "&Отмена",                           "Отмена",                            60, "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionUndoExecute(); }},
  {"ActionCopy",             "&Копировать",                       "Копировать",                        61, "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionCopyExecute(); }},
  {"ActionCut",              "&Вырезать",                         "Вырезать",                          10, "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionCutExecute(); }},
  {"ActionPaste",            "В&ставить",                         "Вставить",                          11, "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionPasteExecute(); }},
  {"ActionDelete",           "&Удалить",                          "Удалить",                           7,  "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionDeleteExecute(); }},
  {"ActionSelectAll",        "В&ыделить всё",                     "Выделить всё",                      62, "Ctrl+A", I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionSelectAllExecute(); }},
  {"ActionPanelEdit",        "&Панель редактирования",            "Панель редактирования",             41, "",       I::Checked,           L, L, L, [](TForm1& w) { w.Editor().ActionPanelEditExecute(); }},
  {"ActionReference",        "&Справка",                          "Справка",                           2,  "F1",     I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionReferenceExecute(); }},
  {"ActionAbout",            "&О программе",                      "О программе",                       1,  "",       I::Enabled,           L, L, L, [](TForm1& w) { w.ActionAboutExecute(); }},
  {"ActionAutoFormat",       "&Автоформат",                       "Автоформат",                        63, "",       I::Enabled,           L, L, L, [](TForm1& w) { w.Editor().ActionAutoFormatExecute(); }},
  {"ActionUndoAutoFormat",   "&Отмена автоформата",               "Отмена автоформата",                64, "",       I::Disabled,          L, L, L, [](TForm1& w) { w.Editor().ActionUndoAutoFormatExecute(); }},
  {"ActionAutoFormatLine",   "А&втоформат строки",                "Автоформат строки",                 67, "Ctrl+F", I::Disabled,          L, L, L, [](TForm1& w) { w.Editor().ActionAutoFormatLineExecute(); }},
  {"ActionAccords1",         "Акко&рды вида: \"< ... >\"",        "Аккорды вида: \"< ... >\"",         -1, "Ctrl+O", I::Disabled,          L, L, L, [](TForm1& w) { w.Editor().ActionAccords1Execute(); }},
  {"ActionAccords2",         "Аккорды в&ида: \"> ...\"",          "Аккорды вида: \"> ...\"",           -1, "Ctrl+K", I::Disabled,          L, L, L, [](TForm1& w) { w.Editor().ActionAccords2Execute(); }},
  {"ActionComment",          "&Комментарий",                      "Комментарий",                       -1, "Ctrl+R", I::Disabled,          L, L, L, [](TForm1& w) { w.Editor().ActionCommentExecute(); }},
  {"ActionDeleteAccords",    "&Удаление обозначений аккордов",    "Удаление обозначений аккордов",     -1, "Ctrl+D", I::Disabled,          L, L, L, [](TForm1& w) { w.Editor().ActionDeleteAccordsExecute(); }},
  {"ActionTransposeText",    "&Транспонировать текст",            "Транспонировать текст",             -1, "",       I::Disabled,          L, L, L, [](TForm1& w) { w.Editor().ActionTransposeTextExecute(); }},
  {"ActionEraseComments",    "У&даление комментариев",            "Удаление комментариев",             -1, "Ctrl+E", I::Disabled,          L, L, L, [](TForm1& w) { w.Editor().ActionEraseCommentsExecute(); }},

  {"MEditor",                "&Редактор",                         "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MEdit",                  "Пр&авка",                           "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MInsert",                "&Вставка",                          "",                                  -1, "",       I::Disabled,          L, L, L, nullptr, true},
  {"MService",               "&Сервис",                           "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MView",                  "В&ид",                              "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MHelp",                  "&Помощь",                           "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MVerse",                 "&Куплет",                           "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MRepeats",               "&Повторы",                          "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
  {"MGrid",                  "&Аккорды",                          "",                                  -1, "",       I::Enabled,           L, L, L, nullptr, true},
};
// clang-format on

}  // namespace

// Commands keeps pointers to these rows, and the array has static storage, so the pointers stay
// valid while the program runs. Commands builds one action or menu per row in this order, and Find
// returns the first row with a given name, so a second row with the same name could never be
// reached. Submenu rows have no handler and are connected to nothing. A row's button names the
// tool button that a toolbar Fill makes for it, as MTuning, MSpeedScroll and MFont do.
// MSpeedScroll's Y, N, N switch its menu action, so Apply disables the submenu's entry whenever a
// folder or nothing is current.
std::span<const CommandRow> CommandTable() { return kRows; }
// Each table is built into its own Commands, so names such as ActionExit, ActionAbout or MView
// repeat here without clashing: every lookup searches only the entries of one table. Every editor
// row has L in all three availability columns, so Apply changes none of them. Each keeps the state
// its initial column gives unless it is changed elsewhere. The handlers still take the main
// window: ActionAbout calls that window's ActionAboutExecute directly, and every other command
// goes through Editor(). A row with icon -1, such as ActionAccords1 or ActionComment, gets no
// icon.
std::span<const CommandRow> EditorCommandTable() { return kEditorRows; }

}  // namespace varelkon
