// Test fixture for the Search layer and its results window: a main window with one document and the layer's handlers.
#pragma once

#include "app/searchlayer.h"
#include "commands/frmsearchresults.h"
#include "document/tst_frmdocument_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

struct SearchFixture
{
    DocumentFixture f;
    frmDocument *doc = nullptr;
    SearchLayer *layer = nullptr;

    // A document holding text with the given selection, the search box
    // holding what; the live search is off unless live. The document starts
    // unmodified.
    SearchFixture(const QString &text, qsizetype start, qsizetype length, const QString &what,
                  bool live = false)
    {
        doc = f.newDocument();
        layer = f.main->findChild<SearchLayer *>("SearchLayer");
        f.main->Check3->setChecked(live);
        f.main->Text1->setText(what);
        doc->rtfText->setText(text);
        doc->rtfText->AddUndo();
        doc->rtfText->setSelection(start, length);
        doc->Modyfied->setText("0");
    }
    CodeHighlight *ed() const { return doc->rtfText; }
    frmSearchResults *results() const
    {
        return qobject_cast<frmSearchResults *>(f.main->loadedWindow("frmSearchResults"));
    }
    // The hit list's items, none while the window is not loaded.
    QStringList items() const
    {
        QStringList out;
        if (frmSearchResults *r = results())
            for (int i = 0; i < r->List1->count(); ++i)
                out << r->List1->item(i)->text();
        return out;
    }
};
