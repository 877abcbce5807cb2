// History, "Назад"/"Вперёд" and the song search on the real main window over
// a small library.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "library/FindDialog.h"
#include "library/HistoryPart.h"
#include "library/LibraryPart.h"
#include "library/LibraryTree.h"
#include "library/SelectionPart.h"
#include "song/SongViewPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

class HistoryTest : public QObject, WindowFixture {
  Q_OBJECT

  static QString Current(TForm1& w) {
    const LibraryNode* node = w.Selection().Node();
    return node ? QString::fromStdString(Cp1251ToUtf8(NodeLibraryPath(*node))) : QString();
  }
  // The visible history entries, top down.
  static QStringList Menu(TForm1& w) {
    QStringList shown;
    for (int n = 1; n <= HistoryList::kSlots; ++n) {
      QAction* entry = Item(w, qPrintable(QStringLiteral("MHistory%1").arg(n)));
      if (entry->isVisible()) shown << entry->text();
    }
    return shown;
  }
  void Show(TForm1& w, const char* path) { w.TreeView1Change(Find(w, path)); }

 private slots:
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Осень.txt", W("Осень\r\n\t\tа\r\n-\r\n\t\tб\r\n-\r\n\t\tв\r\n"));
    folder->Write("songs/Барды/Ямщик.txt", W("Ямщик\r\n\t\tслова\r\n"));
    folder->Write("songs/Кино/Группа крови.txt", W("Группа крови\r\n"));
    folder->Write("songs/Кино.txt", W("Кино\r\n"));
    folder->Write("songs/Рок/КИНО.txt", W("КИНО\r\n"));
    folder->Write("songs/Рок/кино и вино.txt", W("кино и вино\r\n"));
    folder->Write("songs/Рок/Іван.txt", W("Іван\r\n"));
  }
  void cleanup() { Stop(); }

  // Shown songs enter the menu newest first as "Папка - Песня"; folders do
  // not; the list is kept in config.ini and comes back, gaps closed.
  void shownSongsFillTheMenuAndAreKept() {
    TForm1& w = Start();
    QVERIFY(Menu(w).isEmpty());
    Show(w, "Барды\\Осень");
    Show(w, "Барды");
    Show(w, "Кино\\Группа крови");
    Show(w, "Барды\\Осень");
    QCOMPARE(Menu(w), (QStringList{QStringLiteral("Барды - Осень"),
                                   QStringLiteral("Кино - Группа крови")}));
    w.close();
    const std::string ini = folder->Read("config.ini");
    QVERIFY(ini.find(W("song1=Барды\\Осень\r\nsong2=Кино\\Группа крови\r\nsong3=\r\n")) !=
            std::string::npos);

    window.reset();
    folder->Write("config.ini", W("[favorites]\r\nsong1=\r\nsong2=Барды\\Ямщик\r\nsong3=\r\n"
                                  "song4=Рок\\R&B\r\nsong5=Барды\\Ямщик\r\n"));
    TForm1& again = Start();
    // Closed up at start-up; the duplicate stays until that song is shown
    // (the one in slot 1 shown again changes nothing).
    const QStringList loaded{QStringLiteral("Барды - Ямщик"), QStringLiteral("Рок - R&&B"),
                             QStringLiteral("Барды - Ямщик")};
    QCOMPARE(Menu(again), loaded);
    Show(again, "Барды\\Ямщик");
    QCOMPARE(Menu(again), loaded);
    Show(again, "Барды\\Осень");
    Show(again, "Барды\\Ямщик");
    QCOMPARE(Menu(again), (QStringList{QStringLiteral("Барды - Ямщик"),
                                       QStringLiteral("Барды - Осень"),
                                       QStringLiteral("Рок - R&&B")}));
  }

  // Choosing an entry shows its song; one whose song has gone says so and
  // leaves the menu.
  void aDeadEntryIsReportedAndRemoved() {
    TForm1& w = Start();
    Show(w, "Барды\\Ямщик");
    Show(w, "Барды\\Осень");
    Show(w, "Барды");
    Item(w, "MHistory2")->trigger();
    QCOMPARE(Current(w), QStringLiteral("Барды\\Ямщик"));
    QCOMPARE(Menu(w).first(), QStringLiteral("Барды - Ямщик"));

    std::filesystem::remove(folder->path() / "songs/Барды/Осень.txt");
    w.ActionRefreshExecute();
    Item(w, "MHistory2")->trigger();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Такая песня уже не существует!")});
    QCOMPARE(Menu(w), QStringList{QStringLiteral("Барды - Ямщик")});
  }

  // A folder and a song with the same library path: the first in tree order
  // is chosen.
  void theFirstNodeInTreeOrderWinsAPath() {
    TForm1& w = Start();
    LibraryNode* song = nullptr;
    const LibraryNode* first = nullptr;
    for (const auto& node : w.Library().Tree().ChildrenOf(nullptr))
      if (Cp1251ToUtf8(node->Text()) == "Кино") {
        if (!first) first = node;
        if (node->IsSong()) song = node;
      }
    QVERIFY(song && first);
    w.TreeView1Change(song);  // recorded as "Кино"
    Show(w, "Барды\\Ямщик");
    Item(w, "MHistory2")->trigger();
    QCOMPARE(w.Selection().Node(), first);
  }

  // "Назад" and "Вперёд" walk the whole tree in tree order, collapsed folders
  // included, and keep the page count of the song shown before.
  void backAndForwardStepThroughTheTree() {
    TForm1& w = Start();
    const std::vector<LibraryNode*> order = [&] {
      std::vector<LibraryNode*> nodes;
      w.Library().Tree().ForEachNode(
          [&](const LibraryNode& n) { nodes.push_back(const_cast<LibraryNode*>(&n)); });
      return nodes;
    }();
    w.TreeView1Change(order.front());
    w.Actions()["ActionBack"]->trigger();  // the very first node: nothing
    QCOMPARE(w.Selection().Node(), order.front());
    for (size_t i = 1; i < order.size(); ++i) {
      w.Actions()["ActionForward"]->trigger();
      QCOMPARE(w.Selection().Node(), order[i]);
    }
    w.Actions()["ActionForward"]->trigger();  // the last node: nothing
    QCOMPARE(w.Selection().Node(), order.back());
    for (size_t i = order.size() - 1; i > 0; --i) {
      w.Actions()["ActionBack"]->trigger();
      QCOMPARE(w.Selection().Node(), order[i - 1]);
    }

    // The first song of a folder goes back to the folder.
    Show(w, "Барды\\Осень");
    w.Actions()["ActionBack"]->trigger();
    QCOMPARE(Current(w), QStringLiteral("Барды"));

    // Page mode on a three-page song; a step to a one-page song keeps three
    // tabs, a history choice counts anew.
    w.Actions()["ActionPages"]->trigger();
    Show(w, "Барды\\Осень");
    QCOMPARE(w.SongView().TabSetPages()->count(), 3);
    w.Actions()["ActionForward"]->trigger();
    QCOMPARE(Current(w), QStringLiteral("Барды\\Ямщик"));
    QCOMPARE(w.SongView().PageCount(), 3);
    QCOMPARE(w.SongView().TabSetPages()->count(), 3);
    Show(w, "Барды\\Осень");
    Item(w, "MHistory2")->trigger();  // Ямщик
    QCOMPARE(Current(w), QStringLiteral("Барды\\Ямщик"));
    QCOMPARE(w.SongView().PageCount(), 1);
  }

  // The find dialog: modeless, down at every opening, whole word disabled;
  // case folded for Russian and Latin but not for "і"; the two messages.
  void theSearchFindsSongsAndFoldersByName() {
    TForm1& w = Start();
    Show(w, "Барды\\Осень");
    w.Actions()["ActionFindSong"]->trigger();
    TFindDialog* f = w.History().FindDialogSong();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(!f->isModal());
    QVERIFY(!f->CheckBoxWholeWord->isEnabled());
    QVERIFY(f->RadioDown->isChecked());
    QVERIFY(!f->ButtonFindNext->isEnabled());

    // Up from a fresh start: nothing before the first node.
    f->RadioUp->setChecked(true);
    f->EditFind->setText(QStringLiteral("кино"));
    f->ButtonFindNext->click();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Ни одной песни не найдено!")});

    f->RadioDown->setChecked(true);
    QStringList found;
    for (int i = 0; i < 4; ++i) {
      f->ButtonFindNext->click();
      found << Current(w);
    }
    QCOMPARE(found, (QStringList{QStringLiteral("Кино"), QStringLiteral("Кино"),
                                 QStringLiteral("Рок\\КИНО"), QStringLiteral("Рок\\кино и вино")}));
    f->ButtonFindNext->click();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Больше ни одной песни не найдено!")});
    QCOMPARE(Current(w), QStringLiteral("Рок\\кино и вино"));

    // Up from the last hit, with match case: only the lower-case title.
    f->RadioUp->setChecked(true);
    f->CheckBoxMatchCase->setChecked(true);
    f->EditFind->setText(QStringLiteral("КИНО"));
    f->ButtonFindNext->click();
    QCOMPARE(Current(w), QStringLiteral("Рок\\КИНО"));
    f->ButtonFindNext->click();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Больше ни одной песни не найдено!")});

    // Reopened: a new search, direction down again.
    f->close();
    f->CheckBoxMatchCase->setChecked(false);
    w.Actions()["ActionFindSong"]->trigger();
    QVERIFY(f->RadioDown->isChecked());
    f->EditFind->setText(QStringLiteral("і"));
    f->ButtonFindNext->click();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Ни одной песни не найдено!")});
    f->EditFind->setText(QStringLiteral("гРУППА"));
    f->ButtonFindNext->click();
    QCOMPARE(Current(w), QStringLiteral("Кино\\Группа крови"));
    f->EditFind->setText(QStringLiteral("🍂"));
    f->ButtonFindNext->click();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Больше ни одной песни не найдено!")});
    f->close();
  }
};

VARELKON_UI_TEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
