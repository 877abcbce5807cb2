// The colour dialog on the real main window.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "colours/ColorGrid.h"
#include "colours/VarelkonChangeColors.h"
#include "library/LibraryPart.h"
#include "song/SongViewPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

// Each slot starts the real main window on a fresh folder holding one song, selects that song so
// out.html is written, and drives the colour dialog with mouse clicks; the checks read the applied
// scheme from the song view's settings and the rendered out.html.
class ColorsTest : public QObject, WindowFixture {
  Q_OBJECT

  // Opens the dialog through its command and runs `use` while it is shown;
  // the dialog is closed afterwards in any case.
  void WithDialog(TForm1& w, const std::function<void(TFormChangeColors&)>& use) {
    TFormChangeColors* dialog = w.SongView().FormChangeColors();
    // QVERIFY returns from WithDialog when WithModal reports failure, so the calling slot goes on
    // to its own checks and fails there too.
    QVERIFY(WithModal(
        dialog, [&] { w.Actions()["ActionChangeColors"]->trigger(); }, [&] { use(*dialog); }));
  }
  // Clicks the centre of the rectangle the grid reports for the cell, so the choice passes through
  // the grid's own mouse handling and its refusal rules rather than being set directly.
  static void ClickCell(TFormChangeColors& d, int cell) {
    QTest::mouseClick(d.ColorGrid1, Qt::LeftButton, {}, d.ColorGrid1->CellRect(cell).center());
  }
  static void ClickRole(TFormChangeColors& d, int role) {
    // Item views take mouse events on their viewport, so the click point comes from the row's
    // visual rectangle and goes to the viewport, not to the list widget.
    const QRect r = d.ListRoles->visualItemRect(d.ListRoles->item(role));
    QTest::mouseClick(d.ListRoles->viewport(), Qt::LeftButton, {}, r.center());
  }

 private slots:
  void init() {
    NewFolder();
    // The song has a "!" comment line and a chord, so both of those roles appear in the rendered
    // page.
    folder->Write("songs/Песня.txt", *Utf8ToCp1251("Песня\r\n!\t\tкомментарий\r\n\t<Am>\r\n"));
  }
  void cleanup() { Stop(); }

  // White is refused for every role tried, and switching roles shows each role's working colour,
  // including one chosen but not yet applied; Modify then applies red to the accords role only.
  void whiteIsRefusedAndRolesFollowTheirWorkingColour() {
    TForm1& w = Start();
    w.TreeView1Change(w.Library().Tree().TopLevel(0));
    WithDialog(w, [](TFormChangeColors& d) {
      QCOMPARE(d.SelectedRole, 0);
      QCOMPARE(d.ColorGrid1->ChosenCell(), 0);  // black
      ClickCell(d, 15);                         // white
      QCOMPARE(d.ColorGrid1->ChosenCell(), 0);
      QCOMPARE(d.LabelColor(0), 0x000000u);
      ClickRole(d, 2);  // accords: blue
      QCOMPARE(d.SelectedRole, 2);
      QCOMPARE(d.ColorGrid1->ChosenCell(), 12);
      ClickCell(d, 9);  // red, not applied yet
      QCOMPARE(d.LabelColor(2), 0xFF0000u);
      ClickRole(d, 1);
      QCOMPARE(d.ColorGrid1->ChosenCell(), 1);  // maroon
      ClickRole(d, 2);
      QCOMPARE(d.ColorGrid1->ChosenCell(), 9);  // the unapplied red
      ClickCell(d, 15);
      QCOMPARE(d.ColorGrid1->ChosenCell(), 9);
      QCOMPARE(d.LabelColor(2), 0xFF0000u);
      QTest::mouseClick(d.ButtonModify, Qt::LeftButton);
    });
    // The scheme keeps colour names, so the red cell arrives as "red" and the chord link in
    // out.html is wrapped in that name.
    QCOMPARE(w.SongView().Settings().colors.accords, std::string("red"));
    QVERIFY(folder->Read("out.html").find("<font color=\"red\"><a href=\"#Am\">Am</a>") !=
            std::string::npos);
  }

  // Cancel leaves both the scheme and out.html untouched (compared byte for byte), and reopening
  // starts from the applied black rather than the discarded red.
  void cancelKeepsTheSchemeAndTheNextOpeningShowsIt() {
    TForm1& w = Start();
    w.TreeView1Change(w.Library().Tree().TopLevel(0));
    const std::string page = folder->Read("out.html");
    WithDialog(w, [](TFormChangeColors& d) {
      ClickCell(d, 9);
      QCOMPARE(d.LabelColor(0), 0xFF0000u);
      QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
    });
    QCOMPARE(w.SongView().Settings().colors, ColorScheme{});
    QCOMPARE(folder->Read("out.html"), page);
    WithDialog(w, [](TFormChangeColors& d) {
      QCOMPARE(d.LabelColor(0), 0x000000u);
      QCOMPARE(d.ColorGrid1->ChosenCell(), 0);
      // d.close() is the close box path; it must discard just like Cancel.
      d.close();  // the close box discards as well
    });
    QCOMPARE(w.SongView().Settings().colors, ColorScheme{});
  }

  // Stored values the grid has no cell for, such as #333333 and Navy, are previewed as black, and
  // Modify with no clicks writes a name for every role, so both come back as black while comments
  // keep maroon.
  void modifyWithoutChangesNamesEveryRole() {
    folder->Write("config.ini", "[colors]\r\ntext=#333333\r\ntabs=Navy\r\n");
    TForm1& w = Start();
    w.TreeView1Change(w.Library().Tree().TopLevel(0));
    WithDialog(w, [](TFormChangeColors& d) {
      QCOMPARE(d.LabelColor(0), 0x000000u);  // previewed as black
      QTest::mouseClick(d.ButtonModify, Qt::LeftButton);
    });
    QCOMPARE(w.SongView().Settings().colors.text, std::string("black"));
    QCOMPARE(w.SongView().Settings().colors.tabs, std::string("black"));
    QCOMPARE(w.SongView().Settings().colors.comments, std::string("maroon"));
    QVERIFY(folder->Read("out.html").find("<font color=\"black\">") != std::string::npos);
    w.close();
    const std::string saved = folder->Read("config.ini");
    QVERIFY(saved.find("text=black") != std::string::npos);
    QVERIFY(saved.find("tabs=black") != std::string::npos);
  }

  // Default replaces both the stored scheme and an unapplied click; the song is rendered again, so
  // purple is gone from out.html and the link style is blue again.
  void defaultsComeBackAndTheSongIsShownAgain() {
    folder->Write("config.ini", "[colors]\r\ntext=purple\r\naccords=red\r\n");
    TForm1& w = Start();
    w.TreeView1Change(w.Library().Tree().TopLevel(0));
    QVERIFY(folder->Read("out.html").find("<font color=\"purple\">") != std::string::npos);
    WithDialog(w, [](TFormChangeColors& d) {
      ClickCell(d, 5);
      QTest::mouseClick(d.ButtonDefault, Qt::LeftButton);
    });
    QCOMPARE(w.SongView().Settings().colors, ColorScheme{});
    const std::string page = folder->Read("out.html");
    QVERIFY(page.find("purple") == std::string::npos);
    QVERIFY(page.find("a{color:blue;") != std::string::npos);
  }
};

VARELKON_UI_TEST_MAIN(ColorsTest)
#include "ColorsTest.moc"
