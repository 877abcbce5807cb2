// Library editing on the real main window and a temporary library: cut and
// paste, dragging, rename, delete, new folders, opening a folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "library/LibraryEditPart.h"
#include "library/LibraryPart.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "library/SelectionPart.h"
#include "library/VarelkonRename.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

namespace {

// Gives the display names of a folder's children in tree order; a null folder gives the top level.
QStringList Level(TForm1& w, const char* folder) {
  QStringList names;
  const LibraryNode* parent = folder ? Find(w, folder) : nullptr;
  for (const auto& node : w.Library().Tree().ChildrenOf(parent))
    names << QString::fromStdString(Cp1251ToUtf8(node->Text()));
  return names;
}

}  // namespace

// init gives each test the same small library in a new folder, and cleanup stops the window. The
// library holds five songs, which the song counts in the tests start from.
class LibraryEditTest : public QObject, WindowFixture {
  Q_OBJECT

  void Select(TForm1& w, const char* path) { w.TreeView1Change(Find(w, path)); }
  // The path is taken relative to the test's temporary folder.
  bool Has(const char* relative) { return folder->Exists(relative); }

  // Drops the current song on the tree row of `target` (none: empty space),
  // as the tree reports a drop of one of its songs.
  void Drop(TForm1& w, const char* target) {
    // An empty index stands for a drop on empty space below the rows.
    const QModelIndex index =
        target ? w.Library().TreeModel()->IndexOf(Find(w, target)) : QModelIndex();
    // The tree's signal is emitted directly, so the move logic is tested without a mouse drag.
    emit w.Library().TreeView1()->SongDropped(index);
  }

 private slots:
  void init() {
    NewFolder();
    // Осень uses bare LF line ends, so tests can tell a rewrite as text (CR LF) from a byte copy.
    folder->Write("songs/Барды/Осень.txt", "Osen\nline\n");
    folder->Write("songs/Барды/Ямщик.txt", "Yam\r\n");
    folder->Write("songs/Барды/Вложенная/Звезда.txt", "z\r\n");
    // Пустая holds only a hidden file, so it exists as a folder with no songs.
    folder->Write("songs/Пустая/.keep", "");
    // A second Осень gives a title clash with Барды\Осень for paste and drop.
    folder->Write("songs/Романсы/Осень.txt", "other autumn\r\n");
    // Утро has no final line end.
    folder->Write("songs/Романсы/Утро.txt", "utro");
  }
  void cleanup() { Stop(); }

  // A cut and paste writes the song again as text: "Osen\nline\n" arrives as "Osen\r\nline\r\n".
  // The moved song becomes current, and the cut is used up.
  void cutAndPasteMovesTheSongAsText() {
    TForm1& w = Start();
    Select(w, "Барды\\Осень");
    w.Actions()["ActionCut"]->trigger();
    Select(w, "Пустая");
    QVERIFY(w.Actions()["ActionPaste"]->isEnabled());
    w.Actions()["ActionPaste"]->trigger();
    QCOMPARE(folder->Read("songs/Пустая/Осень.txt"), std::string("Osen\r\nline\r\n"));
    QVERIFY(!Has("songs/Барды/Осень.txt"));
    LibraryNode* moved = Find(w, "Пустая\\Осень");
    QVERIFY(moved && !Find(w, "Барды\\Осень"));
    QCOMPARE(w.Selection().Node(), moved);
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон: Пустая - Осень"));
    QVERIFY(!w.Actions()["ActionPaste"]->isEnabled());
    QVERIFY(!w.LibraryEdit().CutPending());
    // A move leaves the count at the five songs from init.
    QCOMPARE(w.Library().SongCount(), 5);

    // A song without a last line end keeps it so.
    Select(w, "Романсы\\Утро");
    w.Actions()["ActionCut"]->trigger();
    Select(w, "Барды");
    w.Actions()["ActionPaste"]->trigger();
    QCOMPARE(folder->Read("songs/Барды/Утро.txt"), std::string("utro"));
    QCOMPARE(Level(w, "Барды"), (QStringList{"Вложенная", "Утро", "Ямщик"}));
  }

  // Each refusal here must leave both files unchanged and the cut still pending.
  void pasteChangesNothingItWasNotAskedTo() {
    TForm1& w = Start();
    // Into its own folder: nothing, and the cut stays.
    Select(w, "Барды\\Осень");
    w.Actions()["ActionCut"]->trigger();
    Select(w, "Барды");
    w.Actions()["ActionPaste"]->trigger();
    QVERIFY(w.LibraryEdit().CutPending());
    QCOMPARE(folder->Read("songs/Барды/Осень.txt"), std::string("Osen\nline\n"));

    // Onto a song of the same title: refused, both kept, the cut stays.
    Select(w, "Романсы");
    w.Actions()["ActionPaste"]->trigger();
    QCOMPARE(dialogs->Take(),
             QStringList{QStringLiteral("В папке «Романсы» уже есть песня «Осень»!")});
    QCOMPARE(folder->Read("songs/Романсы/Осень.txt"), std::string("other autumn\r\n"));
    QCOMPARE(folder->Read("songs/Барды/Осень.txt"), std::string("Osen\nline\n"));
    QVERIFY(w.LibraryEdit().CutPending());

    // The cut song deleted: the cut goes with it.
    Select(w, "Барды\\Осень");
    w.Actions()["ActionDelete"]->trigger();
    // Only clears the confirmation message.
    dialogs->Take();
    // Deleting the cut song also ends the cut, so paste is disabled afterwards.
    QVERIFY(!w.LibraryEdit().CutPending());
    Select(w, "Пустая");
    QVERIFY(!w.Actions()["ActionPaste"]->isEnabled());
  }

  // Four drops are tried: on a song, on empty space, on the song's own folder, and on a folder
  // holding a song of the same title. Each must leave the song in place. Only Пустая accepts it.
  void draggingMovesOnlyOntoAnotherFolderWithoutTheTitle() {
    TForm1& w = Start();
    Select(w, "Барды\\Осень");
    const std::string before = folder->Read("songs/Барды/Осень.txt");
    for (const char* target :
         {"Барды\\Ямщик", static_cast<const char*>(nullptr), "Барды", "Романсы"}) {
      Drop(w, target);
      QVERIFY(Find(w, "Барды\\Осень"));
      QCOMPARE(folder->Read("songs/Барды/Осень.txt"), before);
    }
    QCOMPARE(folder->Read("songs/Романсы/Осень.txt"), std::string("other autumn\r\n"));
    Drop(w, "Пустая");
    // Unlike paste, a drop keeps the LF line ends.
    QCOMPARE(folder->Read("songs/Пустая/Осень.txt"), before);  // the bytes, unchanged
    QVERIFY(!Has("songs/Барды/Осень.txt"));
    QCOMPARE(w.Selection().Node(), Find(w, "Пустая\\Осень"));
    QCOMPARE(w.Library().SongCount(), 5);
  }

  // The rename dialog stays open after any refused title. Return in the edit box acts like the
  // rename button.
  void renameRefusesBadAndTakenTitles() {
    TForm1& w = Start();
    Select(w, "Барды\\Осень");
    const std::string page = folder->Read("out.html");
    TFormRename* dialog = w.LibraryEdit().FormRename();
    QVERIFY(WithModal(
        dialog, [&] { w.Actions()["ActionRename"]->trigger(); },
        [&] {
          QCOMPARE(dialog->EditSong->text(), QStringLiteral("Осень"));
          for (const char* bad : {"a:b", "", "a\\b"}) {
            dialog->EditSong->setText(QString::fromUtf8(bad));
            QTest::keyClick(dialog->EditSong, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
          }
          // Each bad title gives one message: a colon, an empty name and a backslash.
          QCOMPARE(dialogs->Take().size(), 3);
          dialog->EditSong->setText(QStringLiteral("Ямщик"));  // taken
          dialog->ButtonRename->click();
          QVERIFY(dialog->isVisible());
          QCOMPARE(dialogs->Take(),
                   QStringList{QStringLiteral("Песня «Ямщик» в этой папке уже есть!")});
          QCOMPARE(folder->Read("songs/Барды/Ямщик.txt"), std::string("Yam\r\n"));
          dialog->EditSong->setText(QStringLiteral("Абрикос"));
          dialog->ButtonRename->click();
          QVERIFY(!dialog->isVisible());
        }));
    QVERIFY(Has("songs/Барды/Абрикос.txt") && !Has("songs/Барды/Осень.txt"));
    QCOMPARE(Level(w, "Барды"), (QStringList{"Абрикос", "Вложенная", "Ямщик"}));
    QCOMPARE(w.Selection().SongPath(), folder->path() / "songs/Барды/Абрикос.txt");
    // The page file is not rewritten by a rename.
    QCOMPARE(folder->Read("out.html"), page);  // the page keeps the old title
  }

  // The cases run in order on the same window, so each expected count follows from the one before.
  void deleteSongsAndFolders() {
    TForm1& w = Start();
    // A folder with a subfolder: nothing deleted.
    Select(w, "Барды");
    w.Actions()["ActionDelete"]->trigger();
    QCOMPARE(dialogs->Take(), (QStringList{"Вы действительно хотите удалить папку \"Барды\"?",
                                           "Нельзя удалять папку со вложенными папками"}));
    QVERIFY(Has("songs/Барды/Осень.txt"));

    // A folder with songs and another file: the songs go, the folder stays.
    folder->Write("songs/Барды/Вложенная/index.html", "page");
    folder->Write("songs/Барды/Вложенная/Ещё.TXT", "x");
    Select(w, "Барды\\Вложенная");
    w.Actions()["ActionDelete"]->trigger();
    // The songs go, but the folder cannot be removed because index.html is still in it, and this
    // is reported.
    QCOMPARE(dialogs->Take().last(), QStringLiteral("Ошибка при удалении папки!"));
    QVERIFY(!Has("songs/Барды/Вложенная/Звезда.txt") && !Has("songs/Барды/Вложенная/Ещё.TXT"));
    QVERIFY(Has("songs/Барды/Вложенная/index.html"));
    QVERIFY(Find(w, "Барды\\Вложенная"));
    // The count falls from 5 to 4, for Звезда alone; Ещё.TXT was written after start-up and was
    // never counted.
    QCOMPARE(w.Library().SongCount(), 4);
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: 4"));

    // A song; Cancel first.
    Select(w, "Романсы\\Утро");
    // A false answer is Cancel on the confirmation.
    dialogs->answer = false;
    w.Actions()["ActionDelete"]->trigger();
    QVERIFY(Has("songs/Романсы/Утро.txt"));
    dialogs->answer = true;
    w.Actions()["ActionDelete"]->trigger();
    dialogs->Take();
    QVERIFY(!Has("songs/Романсы/Утро.txt") && !Find(w, "Романсы\\Утро"));
    QCOMPARE(w.Library().SongCount(), 3);
    QVERIFY(w.Selection().Node() != nullptr);  // a neighbour is shown

    // A folder of songs only goes whole, its songs off the count.
    Select(w, "Романсы");
    // Only Осень is left in Романсы, so the folder goes whole and the count falls from 3 to 2.
    w.Actions()["ActionDelete"]->trigger();
    dialogs->Take();
    QVERIFY(!Has("songs/Романсы") && !Find(w, "Романсы"));
    QCOMPARE(w.Library().SongCount(), 2);
  }

  // A library of one song: deleting it leaves no top-level nodes, a count of 0 and no current
  // node.
  void deletingTheLastNodeRescansToAnEmptyTree() {
    NewFolder();
    folder->Write("songs/Одна.txt", "x");
    TForm1& w = Start();
    Select(w, "Одна");
    w.Actions()["ActionDelete"]->trigger();
    dialogs->Take();
    QCOMPARE(w.Library().Tree().TopLevelCount(), 0);
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: 0"));
    QVERIFY(!w.Actions()["ActionDelete"]->isEnabled());  // nothing current
  }

  void addFolder() {
    TForm1& w = Start();
    TFormAddFolder* dialog = w.LibraryEdit().FormAddFolder();
    // Opens the modal dialog, runs the check, then submits the name. A refused name leaves the
    // dialog open, so it is rejected to let WithModal return.
    auto add = [&](const QString& name, const std::function<void()>& check) {
      QVERIFY(WithModal(
          dialog, [&] { w.Actions()["ActionAddFolder"]->trigger(); },
          [&] {
            check();
            dialog->EditFolder->setText(name);
            dialog->ButtonAddFolder->click();
            if (dialog->isVisible()) dialog->reject();
          }));
    };
    // A song current: at the top level, and the box cannot be changed.
    Select(w, "Барды\\Осень");
    // With a song current, the top-level box is checked and disabled.
    add(QStringLiteral("Новая"),
        [&] { QVERIFY(dialog->CheckBoxRoot->isChecked() && !dialog->CheckBoxRoot->isEnabled()); });
    QVERIFY(Has("songs/Новая") && Find(w, "Новая"));
    QCOMPARE(w.Selection().Node(), Find(w, "Новая"));
    QCOMPARE(Level(w, nullptr), (QStringList{"Барды", "Новая", "Пустая", "Романсы"}));
    // A folder current: inside it; "?" refused; a name already there selected.
    Select(w, "Пустая");
    add(QStringLiteral("Что?"), [&] { QVERIFY(!dialog->CheckBoxRoot->isChecked()); });
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Нужно задать название папки, или Вы "
                                                         "использовали запрещённые символы!")});
    Select(w, "Пустая");
    add(QStringLiteral("Внутри"), [] {});
    QVERIFY(Has("songs/Пустая/Внутри") && Find(w, "Пустая\\Внутри"));
    Select(w, "Барды");
    // An existing name gives a message, no second folder, and the existing folder becomes current.
    add(QStringLiteral("Вложенная"), [] {});
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("Папка «Вложенная» уже есть.")});
    QCOMPARE(Level(w, "Барды"), (QStringList{"Вложенная", "Осень", "Ямщик"}));
    QCOMPARE(w.Selection().Node(), Find(w, "Барды\\Вложенная"));
  }

  // The folder's local file URL goes to the desktop and is recorded in dialogs->urls.
  void openFolderAsksTheDesktop() {
    TForm1& w = Start();
    Select(w, "Пустая");
    w.Actions()["ActionOpenFolder"]->trigger();
    QCOMPARE(dialogs->urls, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(
                                (folder->path() / "songs/Пустая").string()))});
  }
};

VARELKON_UI_TEST_MAIN(LibraryEditTest)
#include "LibraryEditTest.moc"
