// The writes that matter meet the faults of a real disk: it fills up in the
// middle of the write, or the folder turns read-only. The faults are injected
// into the file layer under the real window (root writes anywhere, so a
// folder's mode would prove nothing); a file that vanishes between listing
// and reading is removed from the real disk.
//
// Every case: the old file stays whole, no temporary file is left beside it,
// and the message quotes the system's text.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "editor/EditorPart.h"
#include "editor/VarelkonEdit.h"
#include "text/FileIO.h"

using namespace varelkon;
using namespace varelkon::test;

class FaultsTest : public QObject, WindowFixture {
  Q_OBJECT

  // Injected faults end with the test function, whatever happens in it.
  struct Injected {
    explicit Injected(FileFaults faults) { InjectFileFaults(std::move(faults)); }
    ~Injected() { InjectFileFaults(std::nullopt); }
  };

  QTemporaryDir outside_;

 private slots:
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Осень.txt", W("Осень\r\nAm\r\n\t\tслова\r\n"));
    folder->Write("songs/Барды/Ямщик.txt", W("Ямщик\r\n\t\tгони\r\n"));
    folder->Write("songs/Пустая/.keep", "");
  }
  void cleanup() {
    InjectFileFaults(std::nullopt);
    Stop();
  }

  void theOldFileStaysWholeAndTheSystemsTextIsShown_data() {
    QTest::addColumn<QString>("file");  // relative to the program folder
    QTest::addColumn<int>("createError");
    QTest::addColumn<int>("spaceLeft");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    const struct {
      const char* file;
      const char* message;
    } writes[] = {
        {"out.html", "Не удалось записать страницу"},
        {"config.ini", "Не удалось сохранить настройки"},
        {"songs/Барды/Осень.txt", "Не удалось записать песню"},
        {"songs/Пустая/Новая.txt", "Не удалось записать песню"},  // an import
    };
    for (const auto& write : writes) {
      const QString file = QString::fromUtf8(write.file);
      const QString message = QString::fromUtf8(write.message);
      QTest::newRow(qPrintable(file + QStringLiteral(", disk full"))) << file << 0 << 10 << ENOSPC
                                                                      << message;
      QTest::newRow(qPrintable(file + QStringLiteral(", disk full at once")))
          << file << 0 << 0 << ENOSPC << message;
      QTest::newRow(qPrintable(file + QStringLiteral(", read-only folder")))
          << file << EROFS << -1 << EROFS << message;
    }
  }
  void theOldFileStaysWholeAndTheSystemsTextIsShown() {
    QFETCH(QString, file);
    QFETCH(int, createError);
    QFETCH(int, spaceLeft);
    QFETCH(int, error);
    QFETCH(QString, message);
    const std::string relative = file.toStdString();
    folder->Write("config.ini", "[view]\r\nfont-size=12\r\n");
    TForm1& w = Start();
    // The page of a song shown, so that out.html has an old content too.
    w.TreeView1Change(Find(w, "Барды\\Ямщик"));
    dialogs->Take();
    const bool exists = folder->Exists(relative);
    const std::string before = exists ? folder->Read(relative) : std::string();
    const QString parent = QString::fromStdString(
        (folder->path() / relative).parent_path().string());
    const QStringList entriesBefore = QDir(parent).entryList(QDir::Files | QDir::Hidden);

    {
      const Injected faults(FileFaults{relative, createError, spaceLeft});
      if (relative == "out.html") {
        w.TreeView1Change(Find(w, "Барды\\Осень"));
      } else if (relative == "config.ini") {
        w.close();
      } else if (relative.ends_with("Осень.txt")) {
        w.TreeView1Change(Find(w, "Барды\\Осень"));
        dialogs->Take();
        TFormEdit* form = nullptr;
        QVERIFY(WithModal(
            nullptr, [&] { w.Actions()["ActionEdit"]->trigger(); },
            [&] {
              form = w.Editor().FormEdit();
              form->Memo1->setPlainText(QStringLiteral("Осень\nDm\n\t\tновые слова"));
              form->close();
              // The save failed: the editor stays open with the text.
              QVERIFY(form->isVisible());
              QCOMPARE(form->Memo1->toPlainText(),
                       QStringLiteral("Осень\nDm\n\t\tновые слова"));
              const QStringList shown = dialogs->Take();
              QCOMPARE(shown.size(), 1);
              QVERIFY2(shown[0].startsWith(message) && shown[0].contains(SystemText(error)),
                       qPrintable(shown[0]));
              w.Editor().Actions()["ActionExitDontSave"]->trigger();
            }));
      } else {
        QTemporaryDir outside;
        const QString source = outside.filePath(QStringLiteral("Новая.txt"));
        QFile out(source);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(W("Новая\r\n\t\tпесня, довольно длинная\r\n")));
        out.close();
        w.TreeView1Change(Find(w, "Пустая"));
        dialogs->files << source;
        w.Actions()["ActionImport"]->trigger();
        QVERIFY(!Find(w, "Пустая\\Новая"));
      }
    }

    if (!relative.ends_with("Осень.txt")) {
      QStringList shown = dialogs->Take();
      shown.removeAll(QStringLiteral("open: Импорт песни"));
      QCOMPARE(shown.size(), 1);
      QVERIFY2(shown[0].startsWith(message) && shown[0].contains(SystemText(error)),
               qPrintable(shown[0]));
    }
    dialogs->Take();
    QCOMPARE(folder->Exists(relative), exists);
    if (exists) QCOMPARE(folder->Read(relative), before);
    QCOMPARE(QDir(parent).entryList(QDir::Files | QDir::Hidden), entriesBefore);
  }

  // A failed save keeps the settings in memory: the next save, with room on
  // the disk again, writes them.
  void aSecondSaveWritesWhatTheFirstCouldNot() {
    folder->Write("config.ini", "[view]\r\nfont-size=12\r\n");
    TForm1& w = Start();
    {
      const Injected faults(FileFaults{"config.ini", 0, 5});
      w.SaveSettings();
    }
    QCOMPARE(dialogs->Take().size(), 1);
    QCOMPARE(folder->Read("config.ini"), std::string("[view]\r\nfont-size=12\r\n"));
    w.SaveSettings();
    QVERIFY(dialogs->Take().isEmpty());
    const std::string saved = folder->Read("config.ini");
    QVERIFY2(saved.size() > 100 && saved.find("font-size=12\r\n") != std::string::npos,
             saved.c_str());
  }
};

VARELKON_UI_TEST_MAIN(FaultsTest)
#include "FaultsTest.moc"
