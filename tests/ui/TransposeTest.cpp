// The key and the capo of a song on the real window: the toolbar controls,
// the page and a real click on a moved chord, the file that keeps them over a
// restart and a rename, the editor's command that writes the key into the
// text, and the chord window's diagrams of chords the dictionary lacks.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "chords/ChordsPart.h"
#include "chords/Fingering.h"
#include "chords/VarelkonAccords.h"
#include "editor/EditorPart.h"
#include "editor/VarelkonEdit.h"
#include "library/LibraryEditPart.h"
#include "library/VarelkonRename.h"
#include "song/SongBrowser.h"
#include "song/SongViewPart.h"
#include "song/TransposePart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

namespace {

const char* const kRaven =
    "Чёрный ворон\r\n"
    ">\t\tEm                   Am\r\n"
    "\t\tЧёрный ворон, чёрный ворон,\r\n"
    ">\t\tH7      Em\r\n"
    "\t\tЧто ты вьёшься <Am> надо мной?\r\n";

}  // namespace

class TransposeTest : public QObject, WindowFixture {
  Q_OBJECT

  TransposePart& Part(TForm1& w) { return w.Transpose(); }
  QToolButton* Button(TForm1& w, const char* name) {
    return Part(w).Box()->findChild<QToolButton*>(QLatin1String(name));
  }
  // The chord links of the page written for the view, in order.
  static QStringList Links(const std::string& page) {
    QStringList links;
    for (size_t at = page.find("<a href=\"#"); at != std::string::npos;
         at = page.find("<a href=\"#", at + 1)) {
      const size_t start = at + 10;
      links << QString::fromStdString(page.substr(start, page.find('"', start) - start));
    }
    return links;
  }

 private slots:
  void init() {
    NewFolder();
    folder->Write("songs/Казачьи/Чёрный ворон.txt", W(kRaven));
    folder->Write("songs/Казачьи/Другая.txt", W("Другая\r\n>\t\tAm\r\n"));
  }
  void cleanup() { Stop(); }

  void plusTwiceMovesThePageAndAClickOpensTheMovedChord() {
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "Казачьи\\Чёрный ворон"));
    const std::string unshifted = folder->Read("out.html");
    QCOMPARE(Links(unshifted), (QStringList{"Em", "Am", "H7", "Em", "Am"}));
    QCOMPARE(Part(w).ShiftLabel()->text(), QStringLiteral("0"));
    QVERIFY(!folder->Exists("transpose.txt"));  // nothing until a song is moved

    QTest::mouseClick(Button(w, "ButtonKeyUp"), Qt::LeftButton);
    QTest::mouseClick(Button(w, "ButtonKeyUp"), Qt::LeftButton);
    QCOMPARE(Part(w).ShiftLabel()->text(), QStringLiteral("+2"));
    const std::string page = folder->Read("out.html");
    QCOMPARE(Links(page), (QStringList{"F#m", "Hm", "C#7", "F#m", "Hm"}));
    QCOMPARE(folder->Read("transpose.txt"), W("2\t0\tКазачьи\\Чёрный ворон\r\n"));

    // A real click on the moved chord opens its diagram.
    QWebEngineView* view = w.SongView().WebBrowser1();
    QTRY_COMPARE_WITH_TIMEOUT(LoadedTitle(view), QStringLiteral("Казачьи - Чёрный ворон"), 20000);
    QPoint at;
    QTRY_VERIFY_WITH_TIMEOUT(
        (at = ElementCentre(view, QStringLiteral("a[href=\"#C#7\"]"))).x() >= 0, 20000);
    QString opened;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      if (w.Chords().FormAccords()->isVisible()) {
        opened = w.Chords().FormAccords()->windowTitle();
        w.Chords().FormAccords()->accept();
      }
    });
    poll.start(50);
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, at);
    QTRY_COMPARE_WITH_TIMEOUT(opened, QStringLiteral("Аккорд: C#7"), 10000);

    // The capo: what is played moves down by its frets.
    Part(w).CapoBox()->setValue(2);
    QCOMPARE(Links(folder->Read("out.html")), (QStringList{"Em", "Am", "H7", "Em", "Am"}));
    w.Actions()["ActionCapoUp"]->trigger();
    QCOMPARE(Links(folder->Read("out.html")), (QStringList{"Ebm", "Abm", "B7", "Ebm", "Abm"}));
    QCOMPARE(Part(w).CapoBox()->value(), 3);

    // Another song has its own key; back on this one, its own comes back.
    w.TreeView1Change(Find(w, "Казачьи\\Другая"));
    QCOMPARE(Part(w).ShiftLabel()->text(), QStringLiteral("0"));
    QCOMPARE(Links(folder->Read("out.html")), QStringList{"Am"});
    w.TreeView1Change(Find(w, "Казачьи\\Чёрный ворон"));
    QCOMPARE(Part(w).CapoBox()->value(), 3);

    // Back to the song as written: out.html byte for byte as before, and
    // the song leaves the file.
    w.Actions()["ActionCapoDown"]->trigger();
    Part(w).CapoBox()->setValue(0);
    w.Actions()["ActionKeyDown"]->trigger();
    w.Actions()["ActionKeyDown"]->trigger();
    QCOMPARE(folder->Read("out.html"), unshifted);
    QCOMPARE(folder->Read("transpose.txt"), std::string());
  }

  void theKeyComesBackAfterARestartAndFollowsARename() {
    {
      TForm1& w = Start();
      w.TreeView1Change(Find(w, "Казачьи\\Чёрный ворон"));
      w.Actions()["ActionKeyDown"]->trigger();
      w.Actions()["ActionCapoUp"]->trigger();
      w.close();
    }
    TForm1& w = Start();  // the stored selection is the song
    QCOMPARE(Part(w).ShiftLabel()->text(), QStringLiteral("\u22121"));
    QCOMPARE(Part(w).CapoBox()->value(), 1);
    w.TreeView1Change(Find(w, "Казачьи\\Чёрный ворон"));
    QCOMPARE(Links(folder->Read("out.html")).first(), QStringLiteral("Dm"));

    QVERIFY(WithModal(
        w.LibraryEdit().FormRename(), [&] { w.Actions()["ActionRename"]->trigger(); },
        [&] {
          w.LibraryEdit().FormRename()->EditSong->setText(QStringLiteral("Ворон"));
          w.LibraryEdit().FormRename()->ButtonRename->click();
        }));
    QCOMPARE(folder->Read("transpose.txt"), W("-1\t1\tКазачьи\\Ворон\r\n"));
    w.TreeView1Change(Find(w, "Казачьи\\Ворон"));
    QCOMPARE(Part(w).ShiftLabel()->text(), QStringLiteral("\u22121"));
    QCOMPARE(Links(folder->Read("out.html")).first(), QStringLiteral("Dm"));
  }

  // A song made again under the title of a deleted one, alone or with its
  // folder, starts in its own key.
  void aDeletedSongOrFolderLeavesNoKeyBehind() {
    folder->Write("songs/Другие/Песня.txt", W("Песня\r\n>\t\tAm\r\n"));
    TForm1& w = Start();
    for (const char* song : {"Казачьи\\Чёрный ворон", "Казачьи\\Другая", "Другие\\Песня"}) {
      w.TreeView1Change(Find(w, song));
      w.Actions()["ActionKeyUp"]->trigger();
    }
    w.TreeView1Change(Find(w, "Казачьи\\Другая"));
    w.Actions()["ActionDelete"]->trigger();
    w.TreeView1Change(Find(w, "Казачьи"));
    w.Actions()["ActionDelete"]->trigger();
    dialogs->Take();
    QVERIFY(!folder->Exists("songs/Казачьи"));
    QCOMPARE(folder->Read("transpose.txt"), W("1\t0\tДругие\\Песня\r\n"));
  }

  void theEditorWritesTheKeyIntoTheTextAndThePageStaysTheSame() {
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "Казачьи\\Чёрный ворон"));
    w.Actions()["ActionKeyUp"]->trigger();
    w.Actions()["ActionKeyUp"]->trigger();
    const QStringList shown = Links(folder->Read("out.html"));
    QVERIFY(WithModal(
        w.Editor().FormEdit(), [&] { w.Actions()["ActionEdit"]->trigger(); },
        [&] {
          TFormEdit& f = *w.Editor().FormEdit();
          QAction* command = w.Editor().Actions()["ActionTransposeText"];
          QVERIFY(command->isEnabled());
          command->trigger();
          QVERIFY(!command->isEnabled());  // the key is in the text now
          QVERIFY(f.Memo1->toPlainText().contains(QStringLiteral("<Hm>")));
          f.Memo1->undo();  // one step takes it back, and the command is there again
          QVERIFY(f.Memo1->toPlainText().contains(QStringLiteral("<Am>")));
          QVERIFY(command->isEnabled());
          command->trigger();
          f.close();
        }));
    const std::string saved = folder->Read("songs/Казачьи/Чёрный ворон.txt");
    // The chord lines keep their columns: Hm stands where Am stood.
    for (const char* line : {">\t\tF#m                  Hm\r\n", ">\t\tC#7     F#m\r\n",
                             "\t\tЧто ты вьёшься <Hm> надо мной?"})
      QVERIFY2(saved.find(W(line)) != std::string::npos, line);
    QCOMPARE(Part(w).ShiftLabel()->text(), QStringLiteral("0"));
    QCOMPARE(Links(folder->Read("out.html")), shown);
  }

  // A chord that accords.txt does not hold gets diagrams made for it; each
  // one sounds exactly the chord. A barre is one bar; open strings are "o".
  void theChordWindowDrawsMadeFingeringsBarresAndOpenStrings() {
    TForm1& w = Start();
    TFormAccords& f = *w.Chords().FormAccords();
    f.PrepareAccord("C#m7b5");
    int variants = 0;
    for (QRadioButton* b : f.RadioButton) variants += b->isEnabled() ? 1 : 0;
    QVERIFY2(variants >= 2, qPrintable(QString::number(variants)));
    const auto made = GenerateFingerings("C#m7b5", 8);
    QCOMPARE(static_cast<int>(made.size()), variants);
    const auto notes = ChordNotesOf("C#m7b5");
    QVERIFY(notes);
    for (const Frets& frets : made) QVERIFY(SoundsChord(*notes, frets));

    f.PrepareAccord("F");  // 1 1 2 3 3 1 in the shipped dictionary
    QVERIFY(!f.ImageBarre->isHidden());
    QCOMPARE(f.ImageBarre->x(), 21);
    QVERIFY(f.ImageBarre->y() <= f.ImageString[0]->y() &&
            f.ImageBarre->geometry().bottom() >= f.ImageString[5]->y());
    for (int i : {0, 1, 5}) QVERIFY(f.ImageHand[i]->isHidden());
    for (QLabel* open : f.LabelOpen) QVERIFY(open->isHidden());

    f.PrepareAccord("C");  // 0 1 0 2 3 x
    QVERIFY(f.ImageBarre->isHidden());
    QStringList open;
    for (QLabel* label : f.LabelOpen) open << (label->isHidden() ? "-" : "o");
    QCOMPARE(open.join(QLatin1Char(' ')), QStringLiteral("o - o - - -"));
    QVERIFY(f.ImageString[5]->isHidden());  // muted, drawn as before
  }
};

VARELKON_UI_TEST_MAIN(TransposeTest)
#include "TransposeTest.moc"
