// TForm1: the view options of the song page and the chord links.
#include <QAction>
#include <QSignalBlocker>
#include <QTabBar>

#include "QtText.h"
#include "app/Varelkon_.h"
#include "chords/VarelkonAccords.h"

namespace varelkon {

void TForm1::ActionPagesExecute() {
  TabSetPages->setVisible(ActionPages->isChecked());
  TreeView1Change(CurrentNode);
}

void TForm1::ActionHideAccordsExecute() { TreeView1Change(CurrentNode); }

void TForm1::TabSetPagesChange(int index) {
  CurrentPage = index + 1;
  TreeView1Change(CurrentNode);
}

void TForm1::CreateTabs() {
  // The program's own choice of the first tab is not a page change.
  const QSignalBlocker quiet(TabSetPages);
  while (TabSetPages->count() > 0) TabSetPages->removeTab(0);
  for (int page = 1; page <= PageCount; ++page)
    TabSetPages->addTab(QStringLiteral(" %1 ").arg(page));
  TabSetPages->setCurrentIndex(0);
  CurrentPage = 1;
}

void TForm1::WebBrowser1ChordClicked(const QString& name) {
  FormAccords->ShowAccord(ToCp1251(name));
}

}  // namespace varelkon
