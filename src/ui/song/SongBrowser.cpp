#include "song/SongBrowser.h"

#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "QtText.h"

namespace varelkon {
namespace {

constexpr auto kChordQuery = "varelkon-chord";

// A click on an in-page link ("#Am") is a same-document navigation, which the
// engine does not report, and a second click on the same link changes
// nothing at all. So the page's clicks on such links become a navigation to
// the same file with the chord in the query, which is reported every time
// and refused, so the page stays. The script also shows the auto-scroll
// pictogram, written for a Wingdings font that Linux lacks, as an arrow.
const char kPageScript[] = R"(
(function () {
  document.addEventListener('click', function (event) {
    var link = event.target.closest ? event.target.closest('a') : null;
    if (!link) return;
    var href = link.getAttribute('href') || '';
    if (href.charAt(0) !== '#') return;
    event.preventDefault();
    var here = location.href.split('#')[0].split('?')[0];
    location.href = here + '?%1=' + encodeURIComponent(href.substring(1));
  }, true);
  var glyph = document.querySelector('#scroller font[face="wingdings"]');
  if (glyph) glyph.textContent = '\u21E9';
})();
)";

class SongPage final : public QWebEnginePage {
 public:
  SongPage(QWebEngineProfile* profile, TSongBrowser* view)
      : QWebEnginePage(profile, view), view_(view) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    const QUrlQuery query(url);
    if (query.hasQueryItem(QLatin1String(kChordQuery))) {
      Report(query.queryItemValue(QLatin1String(kChordQuery), QUrl::FullyDecoded));
      return false;
    }
    // Any other address with "#" names a chord too, and is followed.
    const QString address = url.toString();
    if (const qsizetype hash = address.indexOf(QLatin1Char('#')); hash >= 0)
      Report(address.mid(hash + 1));
    return true;
  }

 private:
  // The chord window is modal: it opens after the engine's callback returns.
  void Report(const QString& name) {
    QTimer::singleShot(0, view_, [view = view_, name] { emit view->ChordClicked(name); });
  }
  TSongBrowser* view_;
};

}  // namespace

TSongBrowser::TSongBrowser(QWidget* parent) : QWebEngineView(parent) {
  auto* page = new SongPage(QWebEngineProfile::defaultProfile(), this);
  QWebEngineScript script;
  script.setName(QStringLiteral("varelkon-song-page"));
  script.setSourceCode(QString::fromLatin1(kPageScript).arg(QLatin1String(kChordQuery)));
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  page->scripts().insert(script);
  // The same out.html is loaded for every song; the engine would bring back
  // the previous song's scroll position. Every page opens at its top-left.
  QWebEngineScript top;
  top.setName(QStringLiteral("varelkon-page-top"));
  top.setSourceCode(QStringLiteral("history.scrollRestoration = 'manual';"));
  top.setInjectionPoint(QWebEngineScript::DocumentCreation);
  top.setWorldId(QWebEngineScript::ApplicationWorld);
  top.setRunsOnSubFrames(false);
  page->scripts().insert(top);
  setPage(page);
  setContextMenuPolicy(Qt::NoContextMenu);
  // The engine's drawing surface is made with the first page. Making it now,
  // before the window is first shown, spares the window the re-creation that
  // would drop its maximised state.
  setHtml(QString());
}

void TSongBrowser::ShowFile(const std::filesystem::path& file) {
  // A load of the same address re-reads the file: file pages are not cached.
  load(QUrl::fromLocalFile(PathText(file)));
}

}  // namespace varelkon
