#include "platform/prompts.h"

#include "platform/qtprompts.h"

#include <QPointer>
#include <QWidget>

namespace {
Prompts *&installed()
{
    static Prompts *p = nullptr;
    return p;
}
QPointer<QWidget> &parentRef()
{
    static QPointer<QWidget> w;
    return w;
}
} // namespace

Prompts &Prompts::instance()
{
    static QtPrompts real;
    return installed() ? *installed() : real;
}

void Prompts::install(Prompts *prompts)
{
    installed() = prompts;
}

void Prompts::setParentWindow(QWidget *w)
{
    parentRef() = w;
}

QWidget *Prompts::parentWindow()
{
    return parentRef().data();
}
