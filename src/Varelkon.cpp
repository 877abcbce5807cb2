// Варелкон: the program entry.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QTranslator>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "app/VarelkonSplash.h"
#include "app/Varelkon_.h"

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT close the main window as its close box does, so a
// logout or a kill keeps the settings of the run.
void CloseOnTerminate(QWidget* window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char byte;
    [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
    window->close();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

// The browser engine refuses to run as root with its sandbox on.
void PrepareBrowserEngine() {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace

int main(int argc, char* argv[]) {
  PrepareBrowserEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Варелкон"));
  // A Russian program, whatever the user's locale is.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  QTranslator qtTranslations;
  if (qtTranslations.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslations);

  // The splash first, painted at once.
  QPointer<varelkon::TFormSplash> splash = new varelkon::TFormSplash;
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
  varelkon::TForm1 window(programFolder);
  window.SetSplash(splash);
  CloseOnTerminate(&window);
  // Closing the main window ends the program, also while the splash is up.
  QObject::connect(&window, &varelkon::TForm1::Closed, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  window.showMaximized();
  const int status = QApplication::exec();
  delete splash;
  return status;
}
