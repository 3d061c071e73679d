#pragma once
// One document of a food database as XML: its Documents row, then its rows
// of DocFoods, DocMeasures and DocNutrients, each table in its SeqNo (or
// Seq) order. The serializer reads the rows once, at Init; xml gives them as
// one "record" element of the program's documents format, whose XML Schema
// ships as "kalorvane-documents.xsd" in the program's "XMLPublisher" folder
// (resources/XMLPublisher/README.md describes it). The documentor writes the
// same element into each document it publishes.
//
// A row is a "row" element naming its table, with one "field" element per
// column: its name, its type, null="true" for Null, and its value as text
// (numbers in the C locale, dates as ISO 8601, Yes/No as true or false,
// binary data as base64). A text holding characters XML cannot carry (the
// control characters other than tab, line feed and carriage return) is
// written as base64 of its UTF-8, marked encoding="base64", so every value
// reads back exactly. An unpaired surrogate half, which neither XML nor
// UTF-8 can carry, is written as U+FFFD; a byte-order mark (U+FEFF) is an
// ordinary character and is written as it stands.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class DBClass;
class MyDatabase;
class MyRecordset;
class QXmlStreamWriter;

class XMLSerializer {
public:
    // The namespace of the documents format.
    static const QString kNamespace;
    static const QString kMainTable;
    // The child tables in the order they are written, joined by ";".
    static const QString kChildTables;

    // One stored row: its table and its columns in table order, each with
    // its DAO type and value.
    struct Field {
        QString name;
        int32_t type = 0;
        QVariant value;
    };
    struct Row {
        QString table;
        QList<Field> fields;
    };

    // Reads the document's rows from the database (the food database's
    // connection); a table the database lacks, or any engine error, is
    // raised to the caller.
    void Init(DBClass& db, int32_t id);
    void Init(const std::shared_ptr<MyDatabase>& db, int32_t id);
    // Has no effect.
    void Init1() {}
    // The "record" element of the rows read, as a text without an XML
    // declaration; empty before Init.
    QString xml() const;
    // The text is not taken: the serializer gives only what it read.
    void SetXml(const QString&) {}
    // Writes the "record" element into a document being written.
    void Write(QXmlStreamWriter& writer) const;
    const QList<Row>& Rows() const { return m_rows; }

    // The current row of a recordset on the table.
    static Row ReadRow(const QString& table, MyRecordset& rs);
    // A row as a "row" element.
    static void WriteRow(QXmlStreamWriter& writer, const Row& row);
    // A text for an attribute: characters XML cannot carry become U+FFFD.
    static QString AttributeText(const QString& text);
    // A value's text as UTF-8 can carry it: each unpaired surrogate half
    // becomes U+FFFD, surrogate pairs stay.
    static QString UnicodeText(const QString& text);
    // The text without its last character; an empty text is refused (5).
    static QString DropLastChar(const QString& text);

private:
    void SerializeDocuments(const QList<int32_t>& ids, const QString& mainTable, const QString& childTables);
    // Reads one table's rows of the document, in SeqNo or Seq order where
    // the table has either; the name is trimmed in place, and an empty
    // name reads nothing.
    void SerializeTable(QString& tableName, int32_t id);
    // Walks the fields of the current row without keeping them.
    void SerializeFields(MyRecordset& rs);

    std::shared_ptr<MyDatabase> m_db;
    QList<int32_t> m_ids;
    QList<Row> m_rows;
};
