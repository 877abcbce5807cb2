/*
 * Helpers shared by the UI tests. ProgramFolder seeds a temporary program folder with a small
 * chord dictionary; WindowFixture builds the main window on it after NewFolder, records dialogs,
 * and in Stop tears down window, folder and recorder in that order, failing the test on any dialog
 * never taken. WithModal drives modal dialogs from timers while the opening command blocks, and
 * the page helpers run JavaScript synchronously through a nested event loop capped at 10 s.
 */
#include "UiTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstring>
#include <fstream>
#include <sstream>

#include "app/Varelkon_.h"
#include "library/LibraryPart.h"
#include "text/Cp1251.h"

namespace varelkon::test {

// Both must be in place before the application object is built: Qt WebEngine reads the variable
// when it starts and needs the shared-context attribute before QApplication exists.
void PrepareApplication() {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Some names appear more than once, one row mutes every string and Bad lists five frets rather
// than six.
ProgramFolder::ProgramFolder() {
  dir_.setAutoRemove(true);
  // A small chord dictionary, as every program folder has one.
  Write("accords.txt",
        "Am\t0 1 2 2 0 x\r\nC\t0 1 0 2 3 x\r\nF#m\t2 2 2 4 4 2\r\nAm\t5 5 5 7 7 5\r\n"
        "F#m\tx 2 2 4 4 x\r\nAm\t8 10 10 x x x\r\nHigh\t8 8 9 10 10 8\r\nMute\tx x x x x x\r\n"
        "Bad\t0 1 0 2 3\r\n");
}

std::filesystem::path ProgramFolder::path() const { return dir_.path().toStdString(); }

// Creates missing parent folders and writes in binary, so CR LF and CP1251 bytes land exactly as
// given; returns the full path.
std::filesystem::path ProgramFolder::Write(const std::string& relative,
                                           const std::string& bytes) const {
  const auto file = path() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

// A missing file reads as an empty string.
std::string ProgramFolder::Read(const std::string& relative) const {
  std::ifstream in(path() / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ProgramFolder::Exists(const std::string& relative) const {
  return std::filesystem::exists(path() / relative);
}

QStringList ProgramFolder::Entries() const {
  return QDir(dir_.path())
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// open usually blocks in the modal's own event loop, so use runs from a timer that fires inside
// it. Returns true only when use ran without raising a failure; a failure recorded earlier does
// not count against it. If open shows nothing modal and returns, the starter never fires and the
// result is false.
bool WithModal(QWidget* modal, const std::function<void()>& open,
               const std::function<void()>& use) {
  bool ran = false;
  // Timers on this stack frame: should `open` show nothing modal, they die
  // with it instead of firing into a later test.
  QTimer starter;
  starter.setSingleShot(true);
  QObject::connect(&starter, &QTimer::timeout, [&] {
    // None given: whichever modal window opens (one made by the command).
    if (!modal && QTest::qWaitFor([] { return QApplication::activeModalWidget(); }, 10000))
      modal = QApplication::activeModalWidget();
    // Gives up silently when no modal shows within 10 s; ran stays false.
    if (!modal || !QTest::qWaitFor([&] { return modal->isVisible(); }, 10000)) return;
    // Closing the modal ends its event loop, so open returns even when use bailed out on a failed
    // check.
    const auto closeAfterwards = qScopeGuard([&] {
      if (modal->isVisible()) modal->close();
    });
    const bool failedBefore = QTest::currentTestFailed();
    use();
    ran = failedBefore || !QTest::currentTestFailed();
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // After 60 s any modal still up is closed, so a stuck dialog ends the test instead of hanging
  // it.
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (QWidget* stray = QApplication::activeModalWidget()) stray->close();
  });
  starter.start(0);
  watchdog.start(60000);
  open();
  return ran;
}

namespace {
// runJavaScript answers asynchronously; the nested loop waits for the callback or quits after 10
// s, and then the default T is returned.
template <typename T, typename Call>
T RunJavaScript(QWebEngineView* view, const QString& script, Call convert) {
  T result{};
  QEventLoop loop;
  view->page()->runJavaScript(script, [&](const QVariant& value) {
    result = convert(value);
    loop.quit();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  return result;
}
}  // namespace

QString PageValue(QWebEngineView* view, const QString& script) {
  return RunJavaScript<QString>(view, script, [](const QVariant& v) { return v.toString(); });
}

QString LoadedTitle(QWebEngineView* view) {
  return PageValue(view, QStringLiteral("document.title"));
}

QString PageText(QWebEngineView* view) {
  return PageValue(view, QStringLiteral("document.body ? document.body.innerText : ''"));
}

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VARELKON_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each event is preceded by a delta time; only the tempo bytes and the delta of noteTicks vary, so
// at the default tempo 960 ticks last 1 s, and halving the tempo halves that.
QByteArray Midi(quint32 noteTicks, quint32 tempo) {
  QByteArray track;
  // Seven bits per byte, most significant group first, high bit set on all but the last: 960 is
  // 7*128+64, giving 0x87 then 0x40.
  auto number = [&](quint32 v) {  // variable-length quantity
    QByteArray bytes(1, char(v & 0x7F));
    while (v >>= 7) bytes.prepend(char(0x80 | (v & 0x7F)));
    track += bytes;
  };
  number(0);
  // Only the low 24 bits of tempo are written, most significant byte first.
  track += QByteArray("\xFF\x51\x03", 3) + char(tempo >> 16) + char(tempo >> 8) + char(tempo);
  number(0);
  track += QByteArray("\xC0\x00", 2);
  number(0);
  track += QByteArray("\x90\x3C\x64", 3);
  number(noteTicks);
  track += QByteArray("\x80\x3C\x40", 3);
  number(0);
  track += QByteArray("\xFF\x2F\x00", 3);
  auto be32 = [](quint32 v) {
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
  };
  // The length is taken after the track is built; for Midi(960) the track is 23 bytes, the file
  // 45, with the length's low byte at offset 21.
  return QByteArray("MThd") + be32(6) + QByteArray("\x00\x00\x00\x01\x01\xE0", 6) +
         QByteArray("MTrk") + be32(quint32(track.size())) + track;
}

QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A missing panel means the test setup is broken, so qFatal ends the whole run rather than one
// test.
QLabel* Status(TForm1& w, int panel) {
  auto* label = w.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel));
  if (!label) qFatal("no status panel %d", panel);
  return label;
}

QWidget* Widget(TForm1& w, const char* name) {
  auto* widget = w.findChild<QWidget*>(QLatin1String(name));
  if (!widget) qFatal("no widget %s", name);
  return widget;
}

std::string W(const char* utf8) { return *Utf8ToCp1251(utf8); }

LibraryNode* Find(TForm1& w, const char* path) {
  return FindNodeByLibraryPath(w.Library().Tree(), W(path));
}

QAction* Item(TForm1& w, const char* name) {
  auto* item = w.findChild<QAction*>(QLatin1String(name));
  if (!item) qFatal("no menu item %s", name);
  return item;
}

// Stays at (-1, -1) when the element is missing, the answer is not two numbers or 10 s pass;
// callers poll until x is not negative. The selector sits inside single quotes in the script, so
// it must not contain one.
QPoint ElementCentre(QWebEngineView* view, const QString& selector) {
  QPoint centre(-1, -1);
  QEventLoop loop;
  view->page()->runJavaScript(
      QStringLiteral(
          "(function(){var e=document.querySelector('%1'); if(!e) return null;"
          "var r=e.getBoundingClientRect(); return [r.left+r.width/2, r.top+r.height/2];})()")
          .arg(selector),
      [&](const QVariant& v) {
        const QVariantList xy = v.toList();
        if (xy.size() == 2) centre = QPoint(int(xy[0].toDouble()), int(xy[1].toDouble()));
        loop.quit();
      });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  return centre;
}

void WindowFixture::NewFolder() {
  window.reset();
  folder = std::make_unique<ProgramFolder>();
  if (!dialogs) dialogs = std::make_unique<RecordedDialogs>();
}

// Waits for activation, then up to 20 s for start-up to finish; a timeout only warns and leaves
// later checks to fail.
TForm1& WindowFixture::Start() {
  window = std::make_unique<TForm1>(folder->path());
  window->resize(1000, 700);
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window.get())) qWarning("the main window was not activated");
  TForm1* w = window.get();
  if (!QTest::qWaitFor([w] { return !w->FirstActivation(); }, 20000))
    qWarning("start-up did not finish");
  return *window;
}

// Unclaimed dialogs are collected before the recorder is reset and reported as a failure of the
// test being cleaned up.
void WindowFixture::Stop() {
  window.reset();
  folder.reset();
  const QStringList left = dialogs ? dialogs->Left() : QStringList();
  dialogs.reset();
  QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("a dialog the test did not expect: ") +
                                      left.join(QStringLiteral(" | "))));
}

}  // namespace varelkon::test
