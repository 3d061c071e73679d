#pragma once
// Assembles a long text from many small pieces. The buffer is kept larger
// than the text and grows in whole chunks, so an append copies only the new
// characters; the text is copied whole only when the buffer grows.
//
// Positions given to Insert and Remove count from 0, those of Find from 1.
// Failures reach the caller as errors of the call (9 for a position beyond
// the text, 6 when a size in bytes would pass a signed 32-bit number); the
// builder is then unchanged. The builder neither traces nor reports.

#include <QString>
#include <cstdint>

class cStringBuilder {
public:
    static constexpr int32_t DefaultChunkSize = 8192;

    int32_t Length() const { return m_length; }
    int32_t Capacity() const { return static_cast<int32_t>(m_buffer.size()); }

    int32_t ChunkSize() const { return m_chunkSize; }
    // At least 1; a step whose size in bytes passes 32 bits raises overflow.
    void SetChunkSize(int32_t chunkSize);

    QString ToString() const;
    // Replaces the text; an empty text also gives back the buffer.
    void SetTheString(const QString& text);
    void Clear();

    void AppendNL(const QString& text);
    void Append(const QString& text);
    void AppendByVal(const QString& text) { Append(text); }
    void Insert(int32_t index, const QString& text);
    void InsertByVal(int32_t index, const QString& text) { Insert(index, text); }
    void Remove(int32_t index, int32_t count);
    // Position (from 1) of the first occurrence at or after start, or 0.
    int32_t Find(const QString& text, int32_t start = 1, Qt::CaseSensitivity compare = Qt::CaseSensitive) const;
    // Gives back spare room beyond one chunk.
    void HeapMinimize();

private:
    void EnsureCapacity(int64_t needed);

    QString m_buffer;  // Capacity characters: the text, then spaces
    int32_t m_length = 0;
    int32_t m_chunkSize = DefaultChunkSize;
};
