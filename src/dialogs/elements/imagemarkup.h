// The image dialog's plain work: the image tag, its link wrap, what a selected image tag fills the dialog with, and the tag written back over it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the dialog's boxes hold when OK is pressed.
struct ImageChoices
{
    QString src;
    QString alt;
    QString border;
    QString width;
    QString height;
    QString align = QStringLiteral("(None)");
    QString link;
    // A re-edited tag gets no link wrap, whatever the link box holds.
    bool editMode = false;
};

// The alignments the dialog offers, "(None)" first.
QStringList ImageAlignments();

// "<img src="..." alt="..." border="..."", then height, width and align when
// given, and ">". Source, alternative text and border are always written.
QString BuildImageTag(const ImageChoices &c);

// The tag, wrapped in "<a href="...">" and "</a>" when a link is given and the
// dialog is in insert mode.
QString ImageMarkup(const ImageChoices &c);

// "Image: src (widthxheight)", the alternative text the "<" button composes.
QString AutoAltText(const QString &src, const QString &width, const QString &height);

// The alignment item a tag's align value selects: its first character in
// upper case and the rest in lower case, when the list holds that; empty
// otherwise (the list then stays as it is).
QString AlignmentItem(const QString &value);

// The attributes of a selected image tag as written, in text order, each
// with its value whatever the quoting (a bare name has an empty value). No
// attributes when the text does not begin with a readable start tag.
struct ImageAttribute
{
    QString name;
    QString value;
};
QList<ImageAttribute> ImageTagAttributes(const QString &selectedTag);

// Whether the dialog edits this attribute (src, alt, border, height, width,
// align; names without regard to case).
bool IsImageDialogAttribute(const QString &name);

// The new tag built by the dialog with every other attribute of the old tag
// after its own, each as it was written (quoted, unquoted or bare), before the
// closing ">". A bare name that would join what comes after it there is
// written with an empty value (name=""), so the tag reads back with the same
// attributes. A text that holds no readable start tag gives the new tag as it
// stands.
QString KeepOtherAttributes(const QString &newTag, const QString &oldTag);
