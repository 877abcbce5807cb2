// Import and export on the real main window and in the editor: songs brought
// into a folder from outside files in any of the usual encodings, the current
// song saved as its text or its page, and the editor's text through a file.
#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "editor/EditorPart.h"
#include "editor/VarelkonEdit.h"
#include "library/LibraryPart.h"
#include "library/LibraryTree.h"
#include "library/SelectionPart.h"
#include "output/ImportExportPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

namespace {

const std::string kSong = W("Звезда по имени Солнце\r\n>\t\tAm   C\r\n\t\tБелый снег, серый лёд\r\n");

}  // namespace

class ImportExportTest : public QObject, WindowFixture {
  Q_OBJECT

  QTemporaryDir outside_;

  // A file outside the library (UTF-8 name).
  QString Outside(const char* name, const std::string& bytes = {}) {
    const QString path = outside_.filePath(QString::fromUtf8(name));
    if (!bytes.empty() || !QFileInfo::exists(path)) {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
      file.write(bytes.data(), qint64(bytes.size()));
    }
    return path;
  }
  static std::string ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }
  QString ShownSong(TForm1& w) {
    return w.Selection().IsSong()
               ? QString::fromStdString(Cp1251ToUtf8(NodeLibraryPath(*w.Selection().Node())))
               : QString();
  }

 private slots:
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Ямщик.txt", W("Ямщик\r\n"));
    folder->Write("songs/Барды/Осень.txt", W("Осень #!song осень.mid\r\n\t\tслова\r\n"));
    folder->Write("songs/Пустая/.keep", "");
  }
  void cleanup() { Stop(); }

  // Three files, the second already a song: two are added and counted, one
  // message names the refused title, the last one imported is shown, and the
  // songs are the files' bytes.
  void importAddsNewSongsAndRefusesExistingOnes() {
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "Барды"));
    const int before = w.Library().SongCount();
    dialogs->files << QStringList{Outside("Звезда.txt", kSong), Outside("Ямщик.txt", "new"),
                                  Outside("Кино.песня.crd", "kino\r\n")}
                          .join(QLatin1Char('\n'));
    w.Actions()["ActionImport"]->trigger();
    QCOMPARE(dialogs->Take(), (QStringList{QStringLiteral("open: Импорт песни"),
                                           QStringLiteral("Такая песня уже существует: Ямщик!")}));
    const FileDialogRequest& asked = dialogs->requests.first();
    QCOMPARE(asked.kind, FileDialogRequest::Kind::OpenMany);
    QCOMPARE(asked.filter, ImportFilter());
    QCOMPARE(w.Library().SongCount(), before + 2);
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: %1").arg(before + 2));
    QCOMPARE(folder->Read("songs/Барды/Звезда.txt"), kSong);
    QCOMPARE(folder->Read("songs/Барды/Кино.песня.txt"), std::string("kino\r\n"));
    QCOMPARE(folder->Read("songs/Барды/Ямщик.txt"), W("Ямщик\r\n"));
    QVERIFY(Find(w, "Барды\\Звезда"));
    QCOMPARE(ShownSong(w), QStringLiteral("Барды\\Кино.песня"));

    // a.tab and a.crd together: the first is the song a, the second refused.
    w.TreeView1Change(Find(w, "Пустая"));
    dialogs->files << Outside("a.tab", "tab") + QLatin1Char('\n') + Outside("a.crd", "crd");
    w.Actions()["ActionImport"]->trigger();
    QCOMPARE(dialogs->Take(), (QStringList{QStringLiteral("open: Импорт песни"),
                                           QStringLiteral("Такая песня уже существует: a!")}));
    QCOMPARE(folder->Read("songs/Пустая/a.txt"), std::string("tab"));
    QCOMPARE(ShownSong(w), QStringLiteral("Пустая\\a"));

    // Cancelled: nothing happens.
    w.TreeView1Change(Find(w, "Пустая"));
    w.Actions()["ActionImport"]->trigger();
    QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("open: Импорт песни")});
    QVERIFY(w.Selection().IsFolder());
  }

  // The same song in every usual encoding becomes the same song file; a
  // character Windows-1251 cannot hold is asked about first.
  void importDecodesOtherEncodings() {
    TForm1& w = Start();
    const QString text = QString::fromStdString(Cp1251ToUtf8(kSong));
    const std::string utf8 = text.toStdString();
    QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    struct Case {
      const char* name;
      std::string bytes;
    };
    const Case cases[] = {
        {"utf8.txt", utf8},
        {"bom.txt", "\xEF\xBB\xBF" + utf8},
        {"utf16.txt", "\xFF\xFE" + utf16.toStdString()},
        {"cp1251.txt", kSong},
    };
    for (const Case& c : cases) {
      w.TreeView1Change(Find(w, "Пустая"));
      dialogs->files << Outside(c.name, c.bytes);
      w.Actions()["ActionImport"]->trigger();
      QCOMPARE(dialogs->Take().size(), 1);
      const std::string title = std::string(c.name).substr(0, std::string(c.name).find('.'));
      QCOMPARE(folder->Read("songs/Пустая/" + title + ".txt"), kSong);
    }

    const std::string leaf = "Осень 🍂\r\n\t\tлисты\r\n";
    for (const bool take : {false, true}) {
      w.TreeView1Change(Find(w, "Пустая"));
      dialogs->files << Outside("листья.txt", leaf);
      dialogs->answer = take;
      w.Actions()["ActionImport"]->trigger();
      const QStringList shown = dialogs->Take();
      QCOMPARE(shown.size(), 2);
      QVERIFY2(shown[1].contains(QStringLiteral("🍂")), qPrintable(shown[1]));
      QCOMPARE(folder->Exists("songs/Пустая/листья.txt"), take);
    }
    QCOMPARE(folder->Read("songs/Пустая/листья.txt"), W("Осень ?\r\n\t\tлисты\r\n"));
  }

  // A file that cannot be read or a song that cannot be written is reported
  // with the system's text and neither added nor counted; the others go on.
  void aFailedImportIsReportedAndNotCounted() {
    TForm1& w = Start();
    QDir(outside_.path()).mkdir(QStringLiteral("папка.txt"));
    w.TreeView1Change(Find(w, "Пустая"));
    const int before = w.Library().SongCount();
    dialogs->files << Outside("папка.txt") + QLatin1Char('\n') + Outside("хорошая.txt", "ok");
    w.Actions()["ActionImport"]->trigger();
    QStringList shown = dialogs->Take();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].contains(QStringLiteral("папка.txt")) && shown[1].contains(SystemText(EISDIR)),
             qPrintable(shown[1]));
    QCOMPARE(w.Library().SongCount(), before + 1);
    QCOMPARE(ShownSong(w), QStringLiteral("Пустая\\хорошая"));

    // The folder is gone from the disk behind the program's back.
    std::filesystem::remove_all(folder->path() / "songs/Пустая");
    w.TreeView1Change(Find(w, "Пустая"));
    dialogs->files << Outside("другая.txt", "x");
    w.Actions()["ActionImport"]->trigger();
    shown = dialogs->Take();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].contains(SystemText(ENOENT)), qPrintable(shown[1]));
    QCOMPARE(w.Library().SongCount(), before + 1);
    QVERIFY(!Find(w, "Пустая\\другая"));
    QVERIFY(w.Selection().IsFolder());

    // A name the library would not list: a hidden file's.
    w.TreeView1Change(Find(w, "Барды"));
    dialogs->files << Outside(".скрытая.txt", "x");
    w.Actions()["ActionImport"]->trigger();
    shown = dialogs->Take();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].contains(QStringLiteral(".скрытая.txt")), qPrintable(shown[1]));
    QVERIFY(!folder->Exists("songs/Барды/.скрытая.txt"));
  }

  // Export by the name's extension: .txt the song file, .HTML the page as
  // shown, neither nothing; an existing file is replaced; a failed copy is
  // reported.
  void exportWritesTheSongOrItsPage() {
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "Барды\\Осень"));
    const std::string song = folder->Read("songs/Барды/Осень.txt");
    const std::string page = folder->Read("out.html");
    QVERIFY(page.find("<html>") != std::string::npos || page.find("<HTML>") != std::string::npos);

    Outside("old.txt", "old contents");  // replaced: the dialog has asked
    const struct {
      const char* name;
      std::string expected;  // empty: nothing written
    } cases[] = {{"old.txt", song}, {"page.HTML", page}, {"both.txt.html", page}, {"none.doc", ""}};
    for (const auto& c : cases) {
      const QString path = outside_.filePath(QString::fromUtf8(c.name));
      dialogs->files << path;
      w.Actions()["ActionExport"]->trigger();
      QCOMPARE(dialogs->Take(), QStringList{QStringLiteral("save: Экспорт песни")});
      QCOMPARE(ReadBytes(path), c.expected.empty() ? std::string("<missing>") : c.expected);
    }
    const FileDialogRequest& asked = dialogs->requests.first();
    QCOMPARE(asked.kind, FileDialogRequest::Kind::Save);
    QCOMPARE(asked.name, QStringLiteral("Барды - Осень"));
    QVERIFY(asked.confirmOverwrite);

    dialogs->files << outside_.filePath(QStringLiteral("нет такой папки/x.txt"));
    w.Actions()["ActionExport"]->trigger();
    const QStringList shown = dialogs->Take();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].contains(SystemText(ENOENT)), qPrintable(shown[1]));
  }

  // The editor's export writes CR LF between lines and none after the last;
  // its import brings the same text back, decoded, in one undoable edit.
  void theEditorExportsAndImportsItsText() {
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "Барды\\Осень"));
    TFormEdit* f = w.Editor().FormEdit();
    const QString exported = outside_.filePath(QStringLiteral("текст.txt"));
    Outside("koi8.txt", "\xF0\xC5\xD3\xCE\xD1\r\n\t\t\xD3\xCC\xCF\xD7\xC1");  // "Песня", "слова"
    QVERIFY(WithModal(
        f, [&] { w.Actions()["ActionEdit"]->trigger(); },
        [&] {
          f->Memo1->setPlainText(QStringLiteral("Осень\n\t\tновые слова\n>\t\tAm"));
          dialogs->files << exported;
          w.Editor().Actions()["ActionExport"]->trigger();
          QCOMPARE(ReadBytes(exported), W("Осень\r\n\t\tновые слова\r\n>\t\tAm"));
          QCOMPARE(dialogs->requests.last().name, QStringLiteral("Барды - Осень"));
          QVERIFY(!dialogs->requests.last().confirmOverwrite);

          f->Memo1->setPlainText(QStringLiteral("другое"));
          dialogs->files << exported;
          w.Editor().Actions()["ActionImport"]->trigger();
          QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("Осень\n\t\tновые слова\n>\t\tAm"));
          f->Memo1->undo();
          QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("другое"));

          dialogs->files << outside_.filePath(QStringLiteral("koi8.txt"));
          w.Editor().Actions()["ActionImport"]->trigger();
          QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("Песня\n\t\tслова"));

          dialogs->files << outside_.filePath(QStringLiteral("нет.txt"));
          w.Editor().Actions()["ActionImport"]->trigger();
          QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("Песня\n\t\tслова"));
          w.Editor().Actions()["ActionExitDontSave"]->trigger();  // answered OK
        }));
    QCOMPARE(folder->Read("songs/Барды/Осень.txt"), W("Осень #!song осень.mid\r\n\t\tслова\r\n"));
    const QStringList shown = dialogs->Take();
    QCOMPARE(shown.size(), 6);
    QCOMPARE(shown.mid(0, 4), (QStringList{QStringLiteral("save: Экспорт текста"),
                                           QStringLiteral("open: Импорт текста"),
                                           QStringLiteral("open: Импорт текста"),
                                           QStringLiteral("open: Импорт текста")}));
    QVERIFY2(shown[4].contains(SystemText(ENOENT)), qPrintable(shown[4]));
  }
};

VARELKON_UI_TEST_MAIN(ImportExportTest)
#include "ImportExportTest.moc"
