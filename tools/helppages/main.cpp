// Writes the help book's tag pages: one page per tag of the completion table,
// naming the tag and its attributes, and a help project that adds them (with
// their index keywords) to the hand-written pages.
//
// A dialog that builds a tag describes itself in a hand-written section,
// tagsections/<tag>.html in the source help folder: an HTML fragment (no
// <html> or <body>) that goes onto that tag's page after the attribute table.
// Its index keywords live in tarnel.qhp with the others, pointing at
// "tags/<tag>.html#<anchor>". A section for a tag without a page stops the
// build, so a misnamed file cannot drop its help unnoticed.
//
// tarnel_helppages <source help folder> <output folder>

#include "completion/attributecompletiontable.h"
#include "platform/atomicfile.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

namespace {

bool writeText(const QString &path, const QString &text)
{
    QString error;
    if (AtomicFile::writeWhole(path, Expected::ownFolder(), text.toUtf8(), &error))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(error));
    return false;
}

QString tagPage(const AttributeCompletionTable::TagAttributes &t, const QString &section)
{
    const QString upper = t.tag.toUpper();
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
        << "<title>&lt;" << upper << "&gt;</title>\n"
        << "<link rel=\"stylesheet\" href=\"../style.css\"></head>\n<body>\n"
        << "<h1>&lt;" << upper << "&gt;</h1>\n";
    if (t.attributes.isEmpty()) {
        out << "<p>The tag takes no attributes in the completion lists.</p>\n";
    } else {
        out << "<p>Attributes offered after a blank inside <code>&lt;" << upper
            << "&gt;</code>. An attribute marked <code>=</code> takes a value; Tarnel adds the quotes.</p>\n"
            << "<table>\n<tr><th>Attribute</th><th>Value</th></tr>\n";
        for (QString a : t.attributes) {
            const bool value = a.endsWith(QLatin1Char('='));
            if (value)
                a.chop(1);
            out << "<tr><td><code>" << a.toHtmlEscaped() << "</code></td><td>"
                << (value ? "=" : "") << "</td></tr>\n";
        }
        out << "</table>\n";
    }
    out << section;
    out << "<p>Press F1 with the caret inside a tag to open its page.</p>\n"
        << "<p><a href=\"../index.html\">Contents</a></p>\n</body></html>\n";
    return html;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: tarnel_helppages <source help folder> <output folder>\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output + "/tags");

    // The hand-written pages go along unchanged.
    for (const QFileInfo &fi : QDir(source).entryInfoList(QDir::Files)) {
        if (fi.fileName() == QLatin1String("tarnel.qhp") || fi.fileName().endsWith(QLatin1String(".in")))
            continue;
        QFile in(fi.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(in.fileName()), qPrintable(in.errorString()));
            return 1;
        }
        QString error;
        if (!AtomicFile::writeWhole(output + "/" + fi.fileName(), Expected::ownFolder(), in.readAll(), &error)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(fi.fileName()), qPrintable(error));
            return 1;
        }
    }

    // The hand-written sections, by tag name.
    QHash<QString, QString> sections;
    const QDir sectionDir(source + "/tagsections");
    for (const QFileInfo &fi : sectionDir.entryInfoList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        sections.insert(fi.completeBaseName().toLower(), QString::fromUtf8(f.readAll()));
    }

    QString toc, keywords;
    for (const auto &t : AttributeCompletionTable::tagsWithAttributes()) {
        const QString file = QStringLiteral("tags/%1.html").arg(t.tag);
        if (!writeText(output + "/" + file, tagPage(t, sections.take(t.tag))))
            return 1;
        toc += QStringLiteral("                    <section title=\"&lt;%1&gt;\" ref=\"%2\"/>\n")
                   .arg(t.tag.toUpper(), file);
        keywords += QStringLiteral("            <keyword name=\"%1\" ref=\"%2\"/>\n").arg(t.tag, file);
    }

    if (!sections.isEmpty()) {
        QTextStream(stderr) << "tarnel_helppages: no tag page for the sections "
                            << QStringList(sections.keys()).join(QLatin1String(", ")) << "\n";
        return 1;
    }

    QFile qhp(source + "/tarnel.qhp");
    if (!qhp.open(QIODevice::ReadOnly))
        return 1;
    QString project = QString::fromUtf8(qhp.readAll());
    // Tags go in a section of their own at the end of the contents, their
    // keywords after the others, their pages with the rest.
    const QString tocEnd = QStringLiteral("            </section>\n        </toc>");
    const QString keywordsEnd = QStringLiteral("        </keywords>");
    const QString filesEnd = QStringLiteral("        </files>");
    if (!project.contains(tocEnd) || !project.contains(keywordsEnd) || !project.contains(filesEnd)) {
        QTextStream(stderr) << "tarnel_helppages: the help project lacks its contents, keywords or files\n";
        return 1;
    }
    project.replace(tocEnd, QStringLiteral("                <section title=\"Tags\" ref=\"%1\">\n%2"
                                           "                </section>\n")
                                .arg(QStringLiteral("tags/%1.html").arg(
                                         AttributeCompletionTable::tagsWithAttributes().value(0).tag),
                                     toc)
                        + tocEnd);
    project.replace(keywordsEnd, keywords + keywordsEnd);
    project.replace(filesEnd, QStringLiteral("            <file>tags/*.html</file>\n") + filesEnd);
    return writeText(output + "/tarnel.qhp", project) ? 0 : 1;
}
