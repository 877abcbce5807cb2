// TForm1: the commands, menus and toolbars, the three availability states and
// the view toggles.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/Icons.h"
#include "app/Varelkon_.h"
#include "library/LibraryTreeView.h"

namespace varelkon {
namespace {

enum class Initial { Enabled, Disabled, Checked, Unchecked, CheckableDisabled };

struct CommandDef {
  QAction* TForm1::*action;
  const char* name;
  const char* caption;
  const char* hint;
  int icon;
  const char* shortcut;
  Initial initial;
};

// The window's command list, in its order.
// clang-format off
const CommandDef kCommands[] = {
    {&TForm1::ActionRefresh, "ActionRefresh", "&Обновить список песен", "Обновить список песен", 4, "Ctrl+R", Initial::Enabled},
    {&TForm1::ActionHide, "ActionHide", "&Убрать дерево", "Убрать дерево", 12, "Ctrl+H", Initial::Enabled},
    {&TForm1::ActionFindSong, "ActionFindSong", "По&иск песни", "Поиск песни", 51, "Ctrl+S", Initial::Disabled},
    {&TForm1::ActionNetConfig, "ActionNetConfig", "&Параметры сети", "Параметры сети", 49, "", Initial::Enabled},
    {&TForm1::ActionAdd, "ActionAdd", "&Добавить", "Добавить песню", 5, "Ins", Initial::Disabled},
    {&TForm1::ActionEdit, "ActionEdit", "&Редактировать", "Редактировать песню", 6, "Ctrl+E", Initial::Disabled},
    {&TForm1::ActionPrint, "ActionPrint", "&Печать", "Печать песни", 26, "Ctrl+P", Initial::Disabled},
    {&TForm1::ActionImport, "ActionImport", "&Импорт", "Импорт песни", 15, "", Initial::Disabled},
    {&TForm1::ActionExport, "ActionExport", "&Экспорт", "Экспорт песни", 14, "", Initial::Disabled},
    {&TForm1::ActionCut, "ActionCut", "&Вырезать", "Вырезать песню", 10, "Ctrl+X", Initial::Disabled},
    {&TForm1::ActionPaste, "ActionPaste", "В&ставить", "Вставить песню", 11, "Ctrl+V", Initial::Disabled},
    {&TForm1::ActionRename, "ActionRename", "П&ереименовать", "Переименовать", 8, "Ctrl+N", Initial::Disabled},
    {&TForm1::ActionDelete, "ActionDelete", "&Удалить", "Удалить", 7, "Del", Initial::Disabled},
    {&TForm1::ActionAddFolder, "ActionAddFolder", "Д&обавить папку", "Добавить папку", 9, "Ctrl+F", Initial::Enabled},
    {&TForm1::ActionOpenFolder, "ActionOpenFolder", "О&ткрыть папку", "Открыть папку", 29, "Ctrl+O", Initial::Disabled},
    {&TForm1::ActionStandardToolBar, "ActionStandardToolBar", "&Стандартная панель инструментов", "Стандартная панель инструментов", 41, "", Initial::Checked},
    {&TForm1::ActionToolBarSong, "ActionToolBarSong", "Панель прослушивания &музыки", "Панель прослушивания музыки", 42, "", Initial::Checked},
    {&TForm1::ActionPlayMusic, "ActionPlayMusic", "&Играть музыку", "Играть музыку", 32, "", Initial::Disabled},
    {&TForm1::ActionStopMusic, "ActionStopMusic", "&Остановить музыку", "Остановить воспроизведение музыки", 31, "", Initial::Disabled},
    {&TForm1::ActionSelectMusic, "ActionSelectMusic", "&Выбор музыки для песни", "Выбор музыки для песни", 33, "", Initial::Disabled},
    {&TForm1::ActionDeleteMusic, "ActionDeleteMusic", "&Удалить музыку из песни", "Удалить музыку из песни", 43, "", Initial::Disabled},
    {&TForm1::ActionHotTrack, "ActionHotTrack", "&Подсветка песни", "Подсветка песни", 45, "", Initial::Checked},
    {&TForm1::ActionLines, "ActionLines", "&Линии в дереве песен", "Линии в дереве песен", 56, "", Initial::Checked},
    {&TForm1::ActionStatusBar, "ActionStatusBar", "С&трока статуса", "Строка статуса", 44, "", Initial::Checked},
    {&TForm1::ActionPages, "ActionPages", "Страничная разбивка", "Страничная разбивка", 57, "", Initial::CheckableDisabled},
    {&TForm1::ActionHideAccords, "ActionHideAccords", "Скрыть аккорды", "Скрыть аккорды", 25, "", Initial::CheckableDisabled},
    {&TForm1::ActionDropBasket, "ActionDropBasket", "&Корзинка", "Корзинка", 48, "Ctrl+B", Initial::Unchecked},
    {&TForm1::ActionChangeColors, "ActionChangeColors", "&Настройка цветов", "Настройка цветов", 47, "", Initial::Disabled},
    {&TForm1::ActionDrag, "ActionDrag", "Перетягивание песен", "Перетягивание песен", 58, "", Initial::Unchecked},
    {&TForm1::ActionReference, "ActionReference", "&Справка", "Справка", 2, "F1", Initial::Enabled},
    {&TForm1::ActionAbout, "ActionAbout", "&О программе", "О программе", 1, "", Initial::Enabled},
    {&TForm1::ActionExit, "ActionExit", "&Выход", "Выход", 0, "Ctrl+Q", Initial::Enabled},
    {&TForm1::ActionTempo, "ActionTempo", "ActionTempo", "Метроном", 50, "", Initial::CheckableDisabled},
    {&TForm1::ActionBack, "ActionBack", "Назад", "Назад", 54, "", Initial::Disabled},
    {&TForm1::ActionForward, "ActionForward", "Вперёд", "Вперёд", 55, "", Initial::Disabled},
};
// clang-format on

// Availability of a command or item in the three states.
enum class On { Yes, No, Same, WhenCut };

struct AvailabilityRow {
  QAction* (*target)(TForm1&);
  On song, folder, none;
};

template <QAction* TForm1::*Member>
QAction* Command(TForm1& w) {
  return w.*Member;
}
template <QMenu* TForm1::*Member>
QAction* MenuItem(TForm1& w) {
  return (w.*Member)->menuAction();
}

const AvailabilityRow kAvailability[] = {
    {Command<&TForm1::ActionAdd>, On::No, On::Yes, On::No},
    {Command<&TForm1::ActionEdit>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionRename>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionDelete>, On::Yes, On::Yes, On::No},
    {Command<&TForm1::ActionCut>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionPaste>, On::No, On::WhenCut, On::No},
    {Command<&TForm1::ActionExport>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionImport>, On::No, On::Yes, On::No},
    {Command<&TForm1::ActionPrint>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionOpenFolder>, On::No, On::Yes, On::No},
    {Command<&TForm1::ActionTempo>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionFindSong>, On::Yes, On::Yes, On::No},
    {Command<&TForm1::ActionBack>, On::Yes, On::Yes, On::No},
    {Command<&TForm1::ActionForward>, On::Yes, On::Yes, On::No},
    {Command<&TForm1::ActionPlayMusic>, On::Same, On::No, On::No},
    {Command<&TForm1::ActionStopMusic>, On::Same, On::No, On::No},
    {Command<&TForm1::ActionSelectMusic>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionDeleteMusic>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionHideAccords>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionPages>, On::Yes, On::No, On::No},
    {Command<&TForm1::ActionChangeColors>, On::Yes, On::No, On::No},
    {MenuItem<&TForm1::MSpeedScroll>, On::Yes, On::No, On::No},
    {MenuItem<&TForm1::MFontSizeView>, On::Yes, On::No, On::No},
    {MenuItem<&TForm1::MFont>, On::Yes, On::No, On::No},
};

enum class State { Song, Folder, None };

void ApplyAvailability(TForm1& w, State state) {
  // Music stops first, exactly as its stop command does.
  if (w.MusicPlaying) w.ActionStopMusic->trigger();
  for (const auto& row : kAvailability) {
    const On rule = state == State::Song     ? row.song
                    : state == State::Folder ? row.folder
                                             : row.none;
    QAction* target = row.target(w);
    switch (rule) {
      case On::Yes: target->setEnabled(true); break;
      case On::No: target->setEnabled(false); break;
      case On::WhenCut: target->setEnabled(w.CutPending); break;
      case On::Same: break;
    }
  }
}

QToolButton* DropDownButton(QMenu* menu, const char* name) {
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setDefaultAction(menu->menuAction());
  button->setPopupMode(QToolButton::InstantPopup);
  button->setAutoRaise(true);
  return button;
}

constexpr const char* kPrintCaptions[] = {"&6", "&7", "&8", "&9", "1&0", "1&2", "1&4"};

}  // namespace

void TForm1::SetUpActions() {
  for (const auto& def : kCommands) {
    auto* action = new QAction(CommandIcon(def.icon), QString::fromUtf8(def.caption), this);
    action->setObjectName(QLatin1String(def.name));
    action->setToolTip(QString::fromUtf8(def.hint));
    action->setStatusTip(QString::fromUtf8(def.hint));
    if (*def.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
    switch (def.initial) {
      case Initial::Enabled: break;
      case Initial::Disabled: action->setEnabled(false); break;
      case Initial::Checked:
        action->setCheckable(true);
        action->setChecked(true);
        break;
      case Initial::Unchecked: action->setCheckable(true); break;
      case Initial::CheckableDisabled:
        action->setCheckable(true);
        action->setEnabled(false);
        break;
    }
    this->*def.action = action;
    addAction(action);  // shortcuts work while the window has the focus
  }

  connect(ActionRefresh, &QAction::triggered, this, [this] { ActionRefreshExecute(); });
  connect(ActionHide, &QAction::triggered, this, [this] { ActionHideExecute(); });
  connect(ActionStandardToolBar, &QAction::triggered, this,
          [this] { ActionStandardToolBarExecute(); });
  connect(ActionToolBarSong, &QAction::triggered, this, [this] { ActionToolBarSongExecute(); });
  connect(ActionStatusBar, &QAction::triggered, this, [this] { ActionStatusBarExecute(); });
  connect(ActionHotTrack, &QAction::triggered, this, [this] { ActionHotTrackExecute(); });
  connect(ActionLines, &QAction::triggered, this, [this] { ActionLinesExecute(); });
  connect(ActionDrag, &QAction::triggered, this, [this] { ActionDragExecute(); });
  connect(ActionPages, &QAction::triggered, this, [this] { ActionPagesExecute(); });
  connect(ActionHideAccords, &QAction::triggered, this, [this] { ActionHideAccordsExecute(); });
  connect(ActionReference, &QAction::triggered, this, [this] { ActionReferenceExecute(); });
  connect(ActionAbout, &QAction::triggered, this, [this] { ActionAboutExecute(); });
  connect(ActionChangeColors, &QAction::triggered, this, [this] { ActionChangeColorsExecute(); });
  connect(ActionExit, &QAction::triggered, this, [this] { ActionExitExecute(); });
}

void TForm1::SetUpMenus() {
  // The submenus that several places share.
  MTuning = new QMenu(QStringLiteral("&Настройка гитары"), this);
  MTuning->setObjectName(QStringLiteral("MTuning"));
  MTuning->setIcon(CommandIcon(3));
  MTuning->menuAction()->setToolTip(QStringLiteral("Настройка гитары"));
  const char* const tuning[] = {"1-ая струна (Ми)", "2-ая струна (Си)", "3-тья струна (Соль)",
                                "4-ая струна (Ре)", "5-ая струна (Ля)", "6-ая струна (Ми)"};
  for (int k = 0; k < 6; ++k) {
    QAction* item = MTuning->addAction(QStringLiteral("&") + QString::fromUtf8(tuning[k]));
    item->setObjectName(QStringLiteral("MTuning%1").arg(k + 1));
    item->setToolTip(QString::fromUtf8(tuning[k]));
    item->setCheckable(true);
    MTuningItems[static_cast<size_t>(k)] = item;
  }

  MSpeedScroll = new QMenu(QStringLiteral("&Скорость прокрутки песни"), this);
  MSpeedScroll->setObjectName(QStringLiteral("MSpeedScroll"));
  MSpeedScroll->setIcon(CommandIcon(53));
  MSpeedScroll->menuAction()->setToolTip(QStringLiteral("Скорость прокрутки песни"));
  auto* speeds = new QActionGroup(this);
  for (int n = 1; n <= 5; ++n) {
    QAction* item = MSpeedScroll->addAction(QStringLiteral("&%1").arg(n));
    item->setObjectName(QStringLiteral("MSpeedScroll%1").arg(n));
    item->setCheckable(true);
    speeds->addAction(item);
    connect(item, &QAction::triggered, this, [this, n] { MSpeedScrollClick(n); });
    MSpeedScrollItems[static_cast<size_t>(n - 1)] = item;
  }

  MFontSizeView = new QMenu(QStringLiteral("&Размер шрифта просмотра"), this);
  MFontSizeView->setObjectName(QStringLiteral("MFontSizeView"));
  MFontSizeView->setIcon(CommandIcon(52));
  MFontSizeView->menuAction()->setEnabled(false);
  auto viewFont = [this](const char* name, const char* caption, int size) {
    QAction* item = MFontSizeView->addAction(QString::fromUtf8(caption));
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    item->setData(size);
    connect(item, &QAction::triggered, this, [this, size] { MFontView13Click(size); });
    return item;
  };
  MFontView13 = viewFont("MFontView13", "&Стандартный", 13);
  MFontView13->setChecked(true);
  MFontSizeView->addSeparator();
  MFontView11 = viewFont("MFontView11", "&Мелкий", 11);
  MFontView12 = viewFont("MFontView12", "С&редний", 12);
  MFontView15 = viewFont("MFontView15", "&Большой", 15);
  MFontView16 = viewFont("MFontView16", "&Огромный", 16);

  // Print sizes: the main menu's items and their twins in the tree's menu.
  MFont = new QMenu(QStringLiteral("Р&азмер шрифта печати"), this);
  MFont->setObjectName(QStringLiteral("MFont"));
  MFont->setIcon(CommandIcon(27));
  MFont->menuAction()->setEnabled(false);
  PMFont = new QMenu(QStringLiteral("Р&азмер шрифта печати"), this);
  PMFont->setObjectName(QStringLiteral("PMFont"));
  PMFont->setIcon(CommandIcon(27));
  for (size_t i = 0; i < std::size(kPrintFontSizes); ++i) {
    const int size = kPrintFontSizes[i];
    for (auto [menu, items, prefix] :
         {std::tuple{MFont, &MFontItems, "MFont"}, std::tuple{PMFont, &PMFontItems, "PMFont"}}) {
      QAction* item = menu->addAction(QString::fromUtf8(kPrintCaptions[i]));
      item->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(size));
      item->setCheckable(true);
      item->setChecked(size == 8);
      connect(item, &QAction::triggered, this, [this, size] { MFont8Click(size); });
      (*items)[i] = item;
    }
  }

  // The main menu.
  QMenu* program = menuBar()->addMenu(QStringLiteral("П&рограмма"));
  program->addMenu(MTuning);
  program->addActions({ActionRefresh, ActionHide, ActionFindSong});
  program->addMenu(MSpeedScroll);
  program->addSeparator();
  program->addAction(ActionNetConfig);
  program->addSeparator();
  program->addAction(ActionExit);

  QMenu* song = menuBar()->addMenu(QStringLiteral("П&есня"));
  song->addActions({ActionBack, ActionForward});
  song->addSeparator();
  song->addActions({ActionAdd, ActionEdit});
  song->addSeparator();
  song->addAction(ActionPrint);
  song->addMenu(MFont);
  song->addActions({ActionImport, ActionExport});
  song->addSeparator();
  song->addActions({ActionCut, ActionPaste});
  song->addSeparator();
  song->addActions({ActionRename, ActionDelete, ActionAddFolder, ActionOpenFolder});

  QMenu* music = menuBar()->addMenu(QStringLiteral("&Музыка"));
  music->addActions({ActionPlayMusic, ActionStopMusic, ActionSelectMusic, ActionDeleteMusic});

  MHistory = menuBar()->addMenu(QStringLiteral("&История"));
  MHistory->setObjectName(QStringLiteral("MHistory"));
  for (int n = 1; n <= 16; ++n) {
    QAction* item = MHistory->addAction(QString());
    item->setObjectName(QStringLiteral("MHistory%1").arg(n));
    item->setVisible(false);  // filled by the history of songs shown
    MHistoryItems[static_cast<size_t>(n - 1)] = item;
  }

  QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
  view->addMenu(MFontSizeView);
  view->addSeparator();
  view->addActions({ActionPages, ActionHideAccords, ActionDropBasket, ActionChangeColors});
  view->addSeparator();
  view->addActions({ActionStandardToolBar, ActionToolBarSong});
  view->addSeparator();
  view->addAction(ActionStatusBar);
  view->addSeparator();
  view->addActions({ActionHotTrack, ActionLines, ActionDrag});

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Помощь"));
  help->addActions({ActionReference, ActionAbout});

  // The tree's context menu.
  PopupMenuTree = new QMenu(this);
  PopupMenuTree->setObjectName(QStringLiteral("PopupMenuTree"));
  QMenu* pmMusic = PopupMenuTree->addMenu(QStringLiteral("&Музыка"));
  pmMusic->addActions({ActionPlayMusic, ActionStopMusic, ActionSelectMusic, ActionDeleteMusic});
  PopupMenuTree->addSeparator();
  PopupMenuTree->addActions({ActionAdd, ActionEdit});
  PopupMenuTree->addSeparator();
  PopupMenuTree->addAction(ActionPrint);
  PopupMenuTree->addMenu(PMFont);
  PopupMenuTree->addActions({ActionImport, ActionExport});
  PopupMenuTree->addSeparator();
  PopupMenuTree->addActions({ActionCut, ActionPaste});
  PopupMenuTree->addSeparator();
  PopupMenuTree->addActions({ActionRename, ActionDelete, ActionAddFolder, ActionOpenFolder});

  // The toolbar area's context menu.
  toolbarMenu_ = new QMenu(this);
  toolbarMenu_->addActions({ActionStandardToolBar, ActionToolBarSong});
}

void TForm1::SetUpToolbars() {
  ToolBarPanel = addToolBar(QStringLiteral("Стандартная панель инструментов"));
  ToolBarPanel->setObjectName(QStringLiteral("ToolBarPanel"));
  ToolBarPanel->setIconSize(QSize(22, 22));
  ToolBarPanel->addActions({ActionBack, ActionForward});
  ToolBarPanel->addSeparator();
  ToolButtonTuning = DropDownButton(MTuning, "ToolButtonTuning");
  ToolBarPanel->addWidget(ToolButtonTuning);
  ToolBarPanel->addActions({ActionRefresh, ActionHide, ActionFindSong});
  ToolButtonScrollSpeed = DropDownButton(MSpeedScroll, "ToolButtonScrollSpeed");
  ToolBarPanel->addWidget(ToolButtonScrollSpeed);
  ToolBarPanel->addSeparator();
  ToolBarPanel->addAction(ActionNetConfig);
  ToolBarPanel->addSeparator();
  ToolBarPanel->addActions({ActionAdd, ActionEdit});
  ToolBarPanel->addSeparator();
  ToolBarPanel->addAction(ActionPrint);
  ToolButtonFont = DropDownButton(MFont, "ToolButtonFont");
  ToolBarPanel->addWidget(ToolButtonFont);
  ToolBarPanel->addActions({ActionImport, ActionExport});
  ToolBarPanel->addSeparator();
  ToolBarPanel->addActions({ActionCut, ActionPaste});
  ToolBarPanel->addSeparator();
  ToolBarPanel->addActions({ActionRename, ActionDelete, ActionAddFolder, ActionOpenFolder});
  ToolBarPanel->addSeparator();
  ToolBarPanel->addActions({ActionPages, ActionHideAccords, ActionDropBasket, ActionChangeColors});
  ToolBarPanel->addSeparator();
  ToolBarPanel->addActions({ActionReference, ActionAbout});
  ToolBarPanel->addSeparator();
  ToolBarPanel->addAction(ActionExit);

  addToolBarBreak();
  ToolBarSong = addToolBar(QStringLiteral("Панель прослушивания музыки"));
  ToolBarSong->setObjectName(QStringLiteral("ToolBarSong"));
  ToolBarSong->setIconSize(QSize(22, 22));
  ToolBarSong->addActions({ActionPlayMusic, ActionStopMusic, ActionSelectMusic, ActionDeleteMusic});
  ToolBarSong->addSeparator();
  ProgressBarMusic = new QProgressBar;
  ProgressBarMusic->setObjectName(QStringLiteral("ProgressBarMusic"));
  ProgressBarMusic->setFixedWidth(100);
  ProgressBarMusic->setTextVisible(false);
  ProgressBarMusic->setRange(0, 100);
  ProgressBarMusic->setValue(0);
  ToolBarSong->addWidget(ProgressBarMusic);
  ToolBarSong->addSeparator();
  ToolButtonLed = new QToolButton;
  ToolButtonLed->setObjectName(QStringLiteral("ToolButtonLed"));
  ToolButtonLed->setAutoRaise(true);
  ToolButtonLed->setFocusPolicy(Qt::NoFocus);
  ToolBarSong->addWidget(ToolButtonLed);
  SetLed(kLedYellow, QStringLiteral("Индикатор наличия музыки к песне"));
  ToolBarSong->addSeparator();
  ScrollBarTempo = new QScrollBar(Qt::Horizontal);
  ScrollBarTempo->setObjectName(QStringLiteral("ScrollBarTempo"));
  ScrollBarTempo->setFixedWidth(148);
  ScrollBarTempo->setRange(1, 100);
  ScrollBarTempo->setValue(50);
  ScrollBarTempo->setPageStep(10);
  ScrollBarTempo->setSingleStep(1);
  ScrollBarTempo->setToolTip(QStringLiteral("Выбор темпа метронома"));
  connect(ScrollBarTempo, &QScrollBar::valueChanged, this, [this] { ScrollBarTempoChange(); });
  ToolBarSong->addWidget(ScrollBarTempo);
  LabelTempo = new QLabel(QStringLiteral("50"));
  LabelTempo->setObjectName(QStringLiteral("LabelTempo"));
  LabelTempo->setAlignment(Qt::AlignCenter);
  LabelTempo->setMinimumWidth(32);
  LabelTempo->setStyleSheet(
      QStringLiteral("QLabel { font-weight: bold; background: #E1E1E1; padding: 1px 4px; }"));
  LabelTempo->setToolTip(QStringLiteral("Темп метронома"));
  ToolBarSong->addWidget(LabelTempo);
  ToolBarSong->addSeparator();
  ToolBarSong->addAction(ActionTempo);
}

void TForm1::SetLed(int image, const QString& hint) {
  ToolButtonLed->setIcon(CommandIcon(image));
  ToolButtonLed->setToolTip(hint);
  ToolButtonLed->setProperty("image", image);
}

QMenu* TForm1::createPopupMenu() {
  // The toolbar area offers only the two toolbars. Qt takes ownership of the
  // menu it gets, so a fresh one is made each time.
  auto* menu = new QMenu(this);
  menu->addActions(toolbarMenu_->actions());
  return menu;
}

// --- availability ---

void TForm1::SetButtonsSong() { ApplyAvailability(*this, State::Song); }
void TForm1::SetButtonsFolder() { ApplyAvailability(*this, State::Folder); }
void TForm1::SetButtonsNone() { ApplyAvailability(*this, State::None); }

// --- view toggles ---

void TForm1::ActionHideExecute() {
  const bool show = TreeView1->isHidden();
  TreeView1->setVisible(show);
  ActionHide->setText(show ? QStringLiteral("&Убрать дерево") : QStringLiteral("&Показать дерево"));
  const QString hint = show ? QStringLiteral("Убрать дерево") : QStringLiteral("Показать дерево");
  ActionHide->setToolTip(hint);
  ActionHide->setStatusTip(hint);
  ActionHide->setIcon(CommandIcon(show ? 12 : 13));
}

void TForm1::ActionStandardToolBarExecute() {
  ToolBarPanel->setVisible(ActionStandardToolBar->isChecked());
}

void TForm1::ActionToolBarSongExecute() { ToolBarSong->setVisible(ActionToolBarSong->isChecked()); }

void TForm1::ActionStatusBarExecute() { statusBar()->setVisible(ActionStatusBar->isChecked()); }

void TForm1::ActionHotTrackExecute() { TreeView1->SetHotTrack(ActionHotTrack->isChecked()); }

void TForm1::ActionLinesExecute() { TreeView1->SetShowLines(ActionLines->isChecked()); }

void TForm1::ActionDragExecute() {
  if (ActionDrag->isChecked()) {
    if (CurrentNode && CurrentNode->IsSong()) SetTreeDragging(true);
  } else if (TreeDragging()) {
    SetTreeDragging(false);
  }
}

void TForm1::SetTreeDragging(bool on) {
  TreeView1->setDragEnabled(on);
  TreeView1->setDragDropMode(on ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

bool TForm1::TreeDragging() const { return TreeView1->dragEnabled(); }

void TForm1::MFontView13Click(int size) {
  ViewFontSize = size;
  for (QAction* item : {MFontView11, MFontView12, MFontView13, MFontView15, MFontView16})
    item->setChecked(item->data().toInt() == size);
  TreeView1Change(CurrentNode);
}

void TForm1::MSpeedScrollClick(int speed) {
  ScrollSpeed = speed;
  MSpeedScrollItems[static_cast<size_t>(speed - 1)]->setChecked(true);
  TreeView1Change(CurrentNode);
}

void TForm1::ScrollBarTempoChange() {
  LabelTempo->setText(QString::number(ScrollBarTempo->value()));
}

void TForm1::MFont8Click(int size) {
  PrintFontSize = size;
  for (size_t i = 0; i < std::size(kPrintFontSizes); ++i) {
    MFontItems[i]->setChecked(kPrintFontSizes[i] == size);
    PMFontItems[i]->setChecked(kPrintFontSizes[i] == size);
  }
}

}  // namespace varelkon
