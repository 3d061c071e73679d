// The document as a file: opening, new documents and templates, saving,
// the built-in title, the document variables and how ranges and bookmarks
// follow the edits.

#include "platform/DocxAtoms.h"
#include "platform/DocxSession.h"

#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace Docx {

// Keeps a document in memory and ties the atom stream to its file: AtomBuffer holds the atoms
// around a movable gap, Layout and PutElement change one element of an XML part and leave the rest
// alone, and DocxDocument brings them together. Open, FromBytes and New go through Load, which
// builds a whole new body before it replaces the old one. SaveAs and ToBytes go through WriteParts
// first, which brings the package up to date. Bookmarks, ranges and the selection are positions in
// the stream, so each edit of the atoms has to be reported through Inserted or Erased.
void AtomBuffer::Reserve(size_t count)
{
    if (Gap() >= count)
        return;
    const size_t size = static_cast<size_t>(Size());
    // Grows by half the content plus 64, so that typing does not copy the buffer each time: 1000
    // atoms get a gap of at least 564.
    const size_t gap = std::max(count, size / 2 + 64);
    std::vector<Atom> grown(size + gap);
    // The atoms before the gap keep their place and those after it go to the far end, so the wider
    // gap opens at the same position and m_gapStart need not change.
    std::copy(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(m_gapStart), grown.begin());
    std::copy(m_buf.begin() + static_cast<std::ptrdiff_t>(m_gapEnd), m_buf.end(),
              grown.begin() + static_cast<std::ptrdiff_t>(m_gapStart + gap));
    m_gapEnd = m_gapStart + gap;
    m_buf.swap(grown);
}

void AtomBuffer::MoveGap(size_t pos)
{
    if (pos < m_gapStart) {
        const size_t moved = m_gapStart - pos;
        // Source and target can overlap, so the copy runs from the back. With the gap at 6 to 10
        // and pos 4, the atoms in slots 4 and 5 go to 8 and 9, and the gap becomes 4 to 8.
        std::move_backward(m_buf.begin() + static_cast<std::ptrdiff_t>(pos), m_buf.begin() + static_cast<std::ptrdiff_t>(m_gapStart),
                           m_buf.begin() + static_cast<std::ptrdiff_t>(m_gapEnd));
        m_gapStart -= moved;
        m_gapEnd -= moved;
    } else if (pos > m_gapStart) {
        const size_t moved = pos - m_gapStart;
        // The mirror case: atoms from behind the gap move down into its front, copied from the
        // front because the target lies lower.
        std::move(m_buf.begin() + static_cast<std::ptrdiff_t>(m_gapEnd), m_buf.begin() + static_cast<std::ptrdiff_t>(m_gapEnd + moved),
                  m_buf.begin() + static_cast<std::ptrdiff_t>(m_gapStart));
        m_gapStart += moved;
        m_gapEnd += moved;
    }
}

void AtomBuffer::Insert(int pos, const Atom* atoms, int count)
{
    if (count <= 0)
        return;
    // May replace the whole buffer, so the atoms passed in must not point into it. The position
    // has to lie between 0 and Size.
    Reserve(static_cast<size_t>(count));
    MoveGap(static_cast<size_t>(pos));
    std::copy(atoms, atoms + count, m_buf.begin() + static_cast<std::ptrdiff_t>(m_gapStart));
    m_gapStart += static_cast<size_t>(count);
}

void AtomBuffer::Erase(int pos, int count)
{
    if (count <= 0)
        return;
    MoveGap(static_cast<size_t>(pos));
    // The atoms are not cleared; the gap just swallows them, and a later Insert writes over them.
    // The range must lie within the stream.
    m_gapEnd += static_cast<size_t>(count);
}

std::vector<Atom> AtomBuffer::Slice(int pos, int count) const
{
    std::vector<Atom> atoms;
    atoms.reserve(static_cast<size_t>(std::max(0, count)));
    // Goes through the index operator, which counts atoms and not slots, so a slice may lie across
    // the gap. A count of zero or less gives an empty vector.
    for (int i = pos; i < pos + count; ++i)
        atoms.push_back((*this)[i]);
    return atoms;
}

int Body::FindBookmark(const QString& name) const
{
    // The index is built at the first lookup and then reused. Code that adds, removes, renames or
    // reorders bookmarks has to make it invalid, or lookups go on giving old positions.
    if (!bookmarkIndexValid) {
        bookmarkIndex.clear();
        for (size_t i = 0; i < bookmarks.size(); ++i)
            bookmarkIndex.insert(bookmarks[i].name.toCaseFolded(), static_cast<int>(i));
        bookmarkIndexValid = true;
    }
    // Case does not matter. The result is a place in bookmarks, or -1, and holds only until that
    // list changes.
    return bookmarkIndex.value(name.toCaseFolded(), -1);
}

namespace {

const QString kDocumentPart = QStringLiteral("word/document.xml");
const QString kSettingsPart = QStringLiteral("word/settings.xml");
const QString kCorePart = QStringLiteral("docProps/core.xml");
const QString kDcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");
// Read like any other file: the empty paragraph becomes a single paragraph mark, and the section
// properties become the body's tail.
const QString kNewDocumentXml = QStringLiteral(
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body><w:p/>"
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
    "w:left=\"1440\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>");
const QString kNewSettingsXml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"></w:settings>");
const QString kNewCoreXml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"></cp:coreProperties>");

// Children of w:settings that come after w:docVars.
const QSet<QString> kAfterDocVars{
    QStringLiteral("rsids"), QStringLiteral("attachedSchema"), QStringLiteral("themeFontLang"),
    QStringLiteral("clrSchemeMapping"), QStringLiteral("doNotIncludeSubdocsInStats"),
    QStringLiteral("doNotAutoCompressPictures"), QStringLiteral("forceUpgrade"), QStringLiteral("captions"),
    QStringLiteral("readModeInkLockDown"), QStringLiteral("smartTagType"), QStringLiteral("shapeDefaults"),
    QStringLiteral("doNotEmbedSmartTags"), QStringLiteral("decimalSymbol"), QStringLiteral("listSeparator")};

// Counts for as long as the program runs, so the name of a closed new document is not given out
// again.
int g_newDocuments = 0;

Package NewPackage()
{
    // Load needs both the content type and the relationships set here: it finds the main part
    // through the package's relationships and checks its type. The settings target is relative to
    // the folder of the main part.
    Package package;
    package.SetDefault(QStringLiteral("rels"), kTypeRelationships);
    package.SetDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    package.SetPart(kDocumentPart, kNewDocumentXml.toUtf8());
    package.SetOverride(kDocumentPart, kTypeDocument);
    package.SetPart(kSettingsPart, kNewSettingsXml.toUtf8());
    package.SetOverride(kSettingsPart, kTypeSettings);
    package.SetPart(kCorePart, kNewCoreXml.toUtf8());
    package.SetOverride(kCorePart, kTypeCore);
    package.AddRelationship(QString(), kRelOfficeDocument, kDocumentPart);
    package.AddRelationship(QString(), kRelCoreProperties, kCorePart);
    package.AddRelationship(kDocumentPart, kRelSettings, QStringLiteral("settings.xml"));
    return package;
}

// Where an element of the root sits in a part's text, found by reading it.
struct Slice {
    qint64 start = -1;
    qint64 end = -1;
};

// The offsets fit only the exact text that Layout was given, so any change to that text calls for
// a new layout.
struct PartLayout {
    qint64 rootOpenEnd = -1;     // just after the root's start tag
    qint64 rootCloseStart = -1;  // at the root's end tag
    Slice element;               // the element looked for
    qint64 insertAt = -1;        // where a new one goes
    QString qualifiedName;
};

// Reads the part's XML and finds the root's child named (ns, name); for a
// new one, the first child that must follow it (when after says so).
PartLayout Layout(const QString& xml, const QString& ns, const QString& name, const QSet<QString>* after,
                  const QString& file, const QString& part)
{
    PartLayout layout;
    QXmlStreamReader reader(xml);
    // Counts open elements, so the root is at 1 and its children at 2. Only those two levels
    // matter, and a like-named element deeper down is not taken.
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // The reader's offset is reliable only after a tag, and "<" cannot
        // occur inside one.
        const qint64 tokenStart = xml.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                layout.rootOpenEnd = reader.characterOffset();
            } else if (depth == 2) {
                if (reader.namespaceUri() == ns && reader.name() == name && layout.element.start < 0) {
                    layout.element.start = tokenStart;
                    layout.qualifiedName = reader.qualifiedName().toString();
                    // This also reads the end tag, which the branch below then never sees, so
                    // depth is put back by hand. Only the first match is kept.
                    reader.skipCurrentElement();
                    layout.element.end = reader.characterOffset();
                    --depth;
                    continue;
                }
                // The first child that must follow marks the place. Children from another
                // namespace count as such too, so a new element goes in front of them.
                if (after && layout.insertAt < 0
                    && (reader.namespaceUri() != kWordNs || after->contains(reader.name().toString())))
                    layout.insertAt = tokenStart;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 1)
                layout.rootCloseStart = tokenStart;
            --depth;
        }
    }
    if (reader.hasError() || layout.rootOpenEnd < 0)
        Raise(ErrNum::Damaged, QStringLiteral("A part of the document is not XML"), file, part);
    // For a self-closing root the reader reports start and end from the same tag, so the end seems
    // to begin before the start tag is over. The -1 tells Opened to rewrite it.
    if (layout.rootCloseStart < layout.rootOpenEnd)
        layout.rootCloseStart = -1;   // a self-closing root
    // With no child that has to follow, the new element becomes the root's last one.
    if (layout.insertAt < 0)
        layout.insertAt = layout.rootCloseStart;
    return layout;
}

// The root written with an explicit end tag, so that children can go in.
QString Opened(const QString& xml, const PartLayout& layout, const QString& file, const QString& part)
{
    if (layout.rootCloseStart >= 0)
        return xml;
    // A self-closing root: "<x .../>" becomes "<x ...></x>".
    const qint64 slash = layout.rootOpenEnd - 2;
    if (slash < 0 || xml.mid(slash, 2) != QLatin1String("/>"))
        Raise(ErrNum::Damaged, QStringLiteral("A part of the document is not XML"), file, part);
    const int nameStart = static_cast<int>(xml.lastIndexOf(QLatin1Char('<'), slash)) + 1;
    int nameEnd = nameStart;
    // The name ends at white space or at the slash, which covers a root without attributes as
    // well. The prefix is part of it, so the end tag matches.
    while (nameEnd < xml.size() && !xml[nameEnd].isSpace() && xml[nameEnd] != QLatin1Char('/'))
        ++nameEnd;
    return xml.left(slash) + QLatin1String("></") + xml.mid(nameStart, nameEnd - nameStart) + QLatin1Char('>') + xml.mid(slash + 2);
}

// Puts element (empty: nothing) in place of the root's child (ns, name) of
// the part, or where a new one goes; the rest of the part stays as it is.
void PutElement(Package& package, const QString& part, const QString& ns, const QString& name, const QSet<QString>* after,
                const QString& element)
{
    const QString file = package.File();
    QString xml = QString::fromUtf8(package.Part(part));
    // The first layout only serves to open a self-closing root. That can shift the text, so the
    // layout is made again before its offsets are used.
    xml = Opened(xml, Layout(xml, ns, name, after, file, part), file, part);
    const PartLayout layout = Layout(xml, ns, name, after, file, part);
    // An empty element therefore deletes the old one, and changes nothing where there was none.
    if (layout.element.start >= 0)
        xml = xml.left(layout.element.start) + element + xml.mid(layout.element.end);
    else
        xml.insert(layout.insertAt, element);
    package.SetPart(part, xml.toUtf8());
}

}  // namespace

}  // namespace Docx

using namespace Docx;

DocxDocument::DocxDocument() : m_body(std::make_unique<Docx::Body>())
{
    // The selection is listed among the ranges, so edits move it along with them and need no code
    // of their own for it.
    m_body->ranges.push_back(m_body->selection);
}

DocxDocument::~DocxDocument() = default;

Docx::Body& DocxDocument::Body() const { return *m_body; }

std::shared_ptr<DocxDocument> DocxDocument::Open(const QString& path)
{
    auto document = std::make_shared<DocxDocument>();
    document->m_path = QFileInfo(path).absoluteFilePath();
    document->Load(Package::Read(path));
    return document;
}

std::shared_ptr<DocxDocument> DocxDocument::FromBytes(const QByteArray& bytes, const QString& file)
{
    auto document = std::make_shared<DocxDocument>();
    // No path is set, so Save refuses until SaveAs has given the document a file.
    document->m_newName = file;
    document->Load(Package::FromBytes(bytes, file));
    return document;
}

std::shared_ptr<DocxDocument> DocxDocument::New(const QString& templatePath)
{
    auto document = std::make_shared<DocxDocument>();
    // Counted up before loading, so a template that fails to load still uses up its number.
    document->m_newName = QStringLiteral("Document%1").arg(++g_newDocuments);
    if (templatePath.isEmpty()) {
        Package package = NewPackage();
        package.SetFile(document->m_newName);
        document->Load(package);
    } else {
        // The template's path is not stored: Save cannot write over the template, and the document
        // goes by its new name.
        Package package = Package::Read(templatePath);
        package.SetFile(document->m_newName);
        document->Load(package);
        // A document made from a template is a document.
        document->m_body->isTemplate = false;
        // Has to follow Load, which replaces the body. SaveAs sets the type itself, but ToBytes
        // does not and would otherwise hand out a template.
        document->m_body->package.SetOverride(document->m_body->mainPart, Docx::kTypeDocument);
    }
    document->m_saved = true;
    return document;
}

void DocxDocument::Load(const Package& package)
{
    // Everything is read into a new body first. If a part turns out damaged, the document keeps
    // its old body, with its ranges untouched.
    auto body = std::make_unique<Docx::Body>();
    body->package = package;
    const QString file = package.File();
    // The main part is found by its relationship and not by a fixed name, since a package may
    // store it elsewhere.
    body->mainPart = package.TargetOf(QString(), kRelOfficeDocument);
    if (body->mainPart.isEmpty() || !package.Has(body->mainPart))
        Raise(ErrNum::Damaged, QStringLiteral("The document package has no main document"), file);
    const QString type = package.ContentType(body->mainPart);
    // Besides the plain document and template, the macro-enabled types are let in by their common
    // beginning; those that are templates have the word in their type, which the next line tests.
    if (type != Docx::kTypeDocument && type != Docx::kTypeTemplate && !type.startsWith(QLatin1String("application/vnd.ms-word.")))
        Raise(ErrNum::Damaged, QStringLiteral("The package is not a Word document"), file, body->mainPart);
    body->isTemplate = type == Docx::kTypeTemplate || type.contains(QLatin1String("template"));
    ReadBody(*body, package.Part(body->mainPart), file, body->mainPart);

    // Settings are optional. When they are missing the name is cleared, and WriteParts creates the
    // part once there are variables to store.
    body->settingsPart = package.TargetOf(body->mainPart, kRelSettings);
    if (!body->settingsPart.isEmpty() && package.Has(body->settingsPart)) {
        QXmlStreamReader reader(package.Part(body->settingsPart));
        while (!reader.atEnd()) {
            // Variables are kept in file order, which is the order VariableName numbers them in.
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("docVar")
                && reader.namespaceUri() == kWordNs) {
                const auto attributes = reader.attributes();
                body->variables.append({attributes.value(kWordNs, QLatin1String("name")).toString(),
                                        attributes.value(kWordNs, QLatin1String("val")).toString()});
            }
        }
        if (reader.hasError())
            Raise(ErrNum::Damaged, QStringLiteral("A part of the document is not XML"), file, body->settingsPart);
    } else {
        body->settingsPart.clear();
    }
    body->corePart = package.TargetOf(QString(), kRelCoreProperties);
    if (!body->corePart.isEmpty() && package.Has(body->corePart)) {
        QXmlStreamReader reader(package.Part(body->corePart));
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("title")
                && reader.namespaceUri() == kDcNs)
                body->title = reader.readElementText(QXmlStreamReader::SkipChildElements);
        }
        if (reader.hasError())
            Raise(ErrNum::Damaged, QStringLiteral("A part of the document is not XML"), file, body->corePart);
    } else {
        body->corePart.clear();
    }
    // The live ranges and the selection stay with the document.
    body->ranges = std::move(m_body->ranges);
    body->selection = m_body->selection;
    const int length = body->atoms.Size();
    for (const auto& weak : body->ranges) {
        if (auto range = weak.lock()) {
            // The start is clamped first and the end against it. In a text of 10 atoms, 8 to 15
            // becomes 8 to 10, and 12 to 15 becomes 10 to 10.
            range->start = std::clamp(range->start, 0, length);
            range->end = std::clamp(range->end, range->start, length);
        }
    }
    m_body = std::move(body);
}

void DocxDocument::CheckOpen() const
{
    if (m_closed)
        Raise(ErrNum::ObjectDeleted, QStringLiteral("The document has been closed"), m_path.isEmpty() ? m_newName : m_path);
}

void DocxDocument::CheckRange(const DocxRange& range) const
{
    // A range is no more than two positions, which mean nothing in another document's stream.
    if (&range.Document() != this)
        Fail(ErrNum::NotAvailable, QStringLiteral("The range belongs to another document"));
}

// Adds the file, or the name of a document without one, and the main part to the error. Callers go
// on to use values they have just tested, so they rely on it not returning.
void DocxDocument::Fail(int number, const QString& text) const
{
    Raise(number, text, m_path.isEmpty() ? m_newName : m_path, m_body->mainPart);
}

void DocxDocument::MarkClosed()
{
    // The object may live on in the hands of callers. From now on CheckOpen raises for them, and
    // the session hears nothing more.
    m_closed = true;
    m_session = nullptr;
}

QString DocxDocument::Name() const
{
    CheckOpen();
    return m_path.isEmpty() ? m_newName : QFileInfo(m_path).fileName();
}

QString DocxDocument::Path() const
{
    CheckOpen();
    // The folder alone, without the file name; empty for a document that has not been saved.
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
}

QString DocxDocument::FullName() const
{
    CheckOpen();
    return m_path.isEmpty() ? m_newName : m_path;
}

int DocxDocument::Type() const
{
    CheckOpen();
    // These are the class's own integer constants. The content types of the same names have to be
    // written with Docx:: inside the class.
    return m_body->isTemplate ? kTypeTemplate : kTypeDocument;
}

bool DocxDocument::Saved() const
{
    CheckOpen();
    return m_saved;
}

QString DocxDocument::WindowCaption() const
{
    CheckOpen();
    // An empty caption means none was set, so setting one to empty brings the document's name
    // back.
    return m_windowCaption.isEmpty() ? Name() : m_windowCaption;
}

void DocxDocument::SetWindowCaption(const QString& caption)
{
    CheckOpen();
    m_windowCaption = caption;
    if (m_session)
        m_session->DocumentEdited(this);
}

void DocxDocument::Activate()
{
    CheckOpen();
    // Needs a document owned by a shared pointer, as those from Open, FromBytes and New are.
    if (m_session)
        m_session->Activate(shared_from_this());
}

void DocxDocument::WriteParts()
{
    // The main part is written each time, the settings and the core properties only after a
    // change, so otherwise they keep the bytes they were read with.
    Docx::Body& body = *m_body;
    Package& package = body.package;
    package.SetPart(body.mainPart, WriteBody(body));
    if (body.variablesChanged) {
        // The document came without settings, so the part, its type and its relationship are made
        // here. The target is stored relative to the main part's folder: for word/document.xml the
        // first 5 characters are cut off, which leaves settings.xml.
        if (body.settingsPart.isEmpty()) {
            body.settingsPart = Package::ResolveTarget(body.mainPart, QStringLiteral("settings.xml"));
            if (!package.Has(body.settingsPart))
                package.SetPart(body.settingsPart, kNewSettingsXml.toUtf8());
            package.SetOverride(body.settingsPart, kTypeSettings);
            package.AddRelationship(body.mainPart, kRelSettings, body.settingsPart.mid(body.mainPart.lastIndexOf(QLatin1Char('/')) + 1));
        }
        // Stays empty when the last variable has been deleted, and PutElement then removes the old
        // element.
        QString vars;
        if (!body.variables.isEmpty()) {
            // Declares the prefix itself, so the element is valid whatever prefixes the part's
            // root declares.
            vars = QStringLiteral("<w:docVars xmlns:w=\"") + kWordNs + QLatin1String("\">");
            for (const auto& variable : std::as_const(body.variables)) {
                vars += QLatin1String("<w:docVar w:name=\"");
                AppendEscaped(vars, variable.first);
                vars += QLatin1String("\" w:val=\"");
                AppendEscaped(vars, variable.second);
                vars += QLatin1String("\"/>");
            }
            vars += QLatin1String("</w:docVars>");
        }
        PutElement(package, body.settingsPart, kWordNs, QStringLiteral("docVars"), &kAfterDocVars, vars);
        // Cleared only after the part has been changed; if that raises, the next save tries again.
        body.variablesChanged = false;
    }
    if (body.titleChanged) {
        if (body.corePart.isEmpty()) {
            body.corePart = kCorePart;
            if (!package.Has(body.corePart))
                package.SetPart(body.corePart, kNewCoreXml.toUtf8());
            package.SetOverride(body.corePart, kTypeCore);
            package.AddRelationship(QString(), kRelCoreProperties, body.corePart);
        }
        QString title = QStringLiteral("<dc:title xmlns:dc=\"") + kDcNs + QLatin1String("\">");
        AppendEscaped(title, body.title);
        title += QLatin1String("</dc:title>");
        // No list of followers is passed, so a new title goes in just before the root's end tag.
        PutElement(package, body.corePart, kDcNs, QStringLiteral("title"), nullptr, title);
        body.titleChanged = false;
    }
}

QByteArray DocxDocument::ToBytes() const
{
    CheckOpen();
    // Logically const: the content stays the same, but the package's parts are refreshed and the
    // change flags cleared. The document does not count as saved by this.
    const_cast<DocxDocument*>(this)->WriteParts();
    return m_body->package.ToBytes();
}

void DocxDocument::Save()
{
    CheckOpen();
    if (m_path.isEmpty())
        Fail(ErrNum::CannotSave, QStringLiteral("The document has no file name yet"));
    SaveAs(m_path);
}

void DocxDocument::SaveAs(const QString& path)
{
    CheckOpen();
    // Asked before anything is written, so changes made by the handler still get into the file. On
    // a refusal the method returns quietly, and the document keeps its path and unsaved state.
    if (m_session && !m_session->BeforeSave(shared_from_this()))
        return;
    WriteParts();
    const QString target = QFileInfo(path).absoluteFilePath();
    // The package type follows the file's: a .dotx is a template.
    const bool asTemplate = target.endsWith(QLatin1String(".dotx"), Qt::CaseInsensitive);
    // Set before Write, which has to put the final type into the file.
    m_body->package.SetOverride(m_body->mainPart, asTemplate ? Docx::kTypeTemplate : Docx::kTypeDocument);
    m_body->package.SetFile(target);
    m_body->package.Write(target);
    // The path, the template flag and the saved state change only once Write has come back, so a
    // failed save leaves them as they were.
    m_body->isTemplate = asTemplate;
    m_path = target;
    m_saved = true;
    if (m_session)
        m_session->Saved(this);
}

void DocxDocument::Reload()
{
    CheckOpen();
    // Without a file there is nothing to go back to. Otherwise all unsaved edits are lost, while
    // ranges stay alive and are clamped to the new length.
    if (m_path.isEmpty())
        return;
    Load(Package::Read(m_path));
    m_saved = true;
    if (m_session)
        m_session->DocumentEdited(this);
}

QString DocxDocument::Title() const
{
    CheckOpen();
    return m_body->title;
}

void DocxDocument::SetTitle(const QString& title)
{
    CheckOpen();
    m_body->title = title;
    // Tells WriteParts to rewrite the title in the core properties, creating that part if the
    // package has none.
    m_body->titleChanged = true;
    m_saved = false;
}

// ---- Document variables --------------------------------------------------------------

int DocxDocument::VariableCount() const
{
    CheckOpen();
    return m_body->variables.size();
}

QString DocxDocument::VariableName(int index) const
{
    CheckOpen();
    // Numbers run from 1 to VariableCount, while the list itself starts at 0.
    if (index < 1 || index > m_body->variables.size())
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no variable %1").arg(index));
    return m_body->variables[index - 1].first;
}

namespace {
// Names match without regard to case. The result counts from 0, or is -1; if a file holds a name
// twice, the first one is taken.
int VariableIndex(const Docx::Body& body, const QString& name)
{
    for (int i = 0; i < body.variables.size(); ++i) {
        if (body.variables[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
}  // namespace

bool DocxDocument::VariableExists(const QString& name) const
{
    CheckOpen();
    return VariableIndex(*m_body, name) >= 0;
}

QString DocxDocument::VariableValue(const QString& name) const
{
    CheckOpen();
    const int index = VariableIndex(*m_body, name);
    if (index < 0)
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no variable \"%1\"").arg(name));
    return m_body->variables[index].second;
}

void DocxDocument::SetVariableValue(const QString& name, const QString& value)
{
    CheckOpen();
    const int index = VariableIndex(*m_body, name);
    // Setting does not create: a new name has to go through AddVariable.
    if (index < 0)
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no variable \"%1\"").arg(name));
    m_body->variables[index].second = value;
    m_body->variablesChanged = true;
    m_saved = false;
}

void DocxDocument::AddVariable(const QString& name, const QString& value)
{
    CheckOpen();
    if (name.isEmpty())
        Fail(ErrNum::NoSuchMember, QStringLiteral("A document variable needs a name"));
    // Since case is ignored, "Total" is refused once "total" exists.
    if (VariableIndex(*m_body, name) >= 0)
        Fail(ErrNum::VariableExists, QStringLiteral("The document has a variable \"%1\" already").arg(name));
    m_body->variables.append({name, value});
    m_body->variablesChanged = true;
    m_saved = false;
}

void DocxDocument::DeleteVariable(const QString& name)
{
    CheckOpen();
    const int index = VariableIndex(*m_body, name);
    if (index < 0)
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no variable \"%1\"").arg(name));
    // Later variables move up by one number, so a caller that deletes while counting upwards would
    // skip some.
    m_body->variables.removeAt(index);
    m_body->variablesChanged = true;
    m_saved = false;
}

// ---- How ranges and bookmarks follow the edits ---------------------------------------------

std::shared_ptr<DocxRangeState> DocxDocument::Track(int start, int end)
{
    const int length = m_body->atoms.Size();
    auto state = std::make_shared<DocxRangeState>();
    // Positions outside the text are pulled to its ends, and an end before the start is moved to
    // the start.
    state->start = std::clamp(start, 0, length);
    state->end = std::clamp(end, state->start, length);
    auto& ranges = m_body->ranges;
    // Removes the entries of dropped ranges now and then instead of at each call: at 128 entries,
    // 192 and so on.
    if (ranges.size() > 64 && ranges.size() % 64 == 0)
        ranges.erase(std::remove_if(ranges.begin(), ranges.end(), [](const auto& weak) { return weak.expired(); }), ranges.end());
    ranges.push_back(state);
    return state;
}

// Text inserted where a bookmark or range starts goes before it, except into
// an empty bookmark, which grows to hold it; text inserted where one ends
// stays outside it.
void DocxDocument::Inserted(int pos, int count, bool collapsedStay)
{
    // Only positions change here; the atoms are the caller's task. For 2 atoms put in at 5, a
    // bookmark from 5 to 9 becomes 7 to 11, one from 2 to 5 stays, and an empty one at 5 becomes 5
    // to 7.
    for (BookmarkMark& mark : m_body->bookmarks) {
        const bool empty = mark.start == mark.end;
        if (mark.start > pos || (mark.start == pos && !empty))
            mark.start += count;
        if (mark.end > pos || (mark.end == pos && empty))
            mark.end += count;
    }
    for (const auto& weak : m_body->ranges) {
        if (auto range = weak.lock()) {
            // Taken before start moves, because both tests need the old state. An empty range at
            // the place either stays in front of the new text, with collapsedStay, or moves behind
            // it whole; it does not grow.
            const bool empty = range->start == range->end;
            if (range->start > pos || (range->start == pos && (!empty || !collapsedStay)))
                range->start += count;
            if (range->end > pos || (range->end == pos && empty && !collapsedStay))
                range->end += count;
        }
    }
    Changed();
}

void DocxDocument::Erased(int pos, int count, bool dropEnclosed)
{
    const int end = pos + count;
    // Positions inside the erased stretch fall to its start, later ones move up. With 3 atoms
    // erased at 5, position 4 stays, 6 and 8 become 5, and 10 becomes 7.
    const auto moved = [&](int p) { return p >= end ? p - count : (p > pos ? pos : p); };
    auto& marks = m_body->bookmarks;
    if (dropEnclosed) {
        m_body->BookmarksChanged();
        marks.erase(std::remove_if(marks.begin(), marks.end(),
                                   [&](const BookmarkMark& m) {
                                       // Tested with the positions from before the erasure, so it
                                       // must come ahead of the moves below. With 5 to 8 erased, a
                                       // bookmark from 5 to 8 goes and so does an empty one at 6,
                                       // but empty ones at 5 or 8 stay.
                                       return m.start >= pos && m.end <= end
                                              && (m.end > m.start || (m.start > pos && m.start < end));
                                   }),
                    marks.end());
    }
    // Without dropEnclosed, a bookmark inside the erased stretch is kept and ends up empty at its
    // start.
    for (BookmarkMark& mark : marks) {
        mark.start = moved(mark.start);
        mark.end = moved(mark.end);
    }
    for (const auto& weak : m_body->ranges) {
        if (auto range = weak.lock()) {
            range->start = moved(range->start);
            range->end = moved(range->end);
        }
    }
    Changed();
}

void DocxDocument::Changed()
{
    // Set before the session is told, so that it already finds the document unsaved.
    m_saved = false;
    if (m_session)
        m_session->DocumentEdited(this);
}

void DocxDocument::SelectionChanged()
{
    // Moving the selection is no edit, so the saved state is left alone.
    if (m_session)
        m_session->SelectionMoved(this);
}
