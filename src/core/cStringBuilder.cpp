#include "core/cStringBuilder.h"

#include "core/KvError.h"
#include "core/VariantConvert.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kMaxBytes = std::numeric_limits<int32_t>::max();

// Sizes are bounded by what a signed 32-bit count of bytes (two per
// character) can hold.
void CheckCharacters(int64_t characters)
{
    if (characters * 2 > kMaxBytes)
        VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
}

}  // namespace

void cStringBuilder::SetChunkSize(int32_t chunkSize)
{
    if (chunkSize < 1)
        VariantConvert::RaiseRuntimeError(ErrNo::InvalidCall);
    CheckCharacters(chunkSize);
    m_chunkSize = chunkSize;
}

QString cStringBuilder::ToString() const
{
    if (m_length == 0)
        return QString();
    return QString(m_buffer.constData(), m_length);
}

void cStringBuilder::SetTheString(const QString& text)
{
    if (text.isEmpty()) {
        Clear();
        return;
    }
    CheckCharacters(text.size());
    EnsureCapacity(text.size());
    QChar* data = m_buffer.data();
    std::copy(text.cbegin(), text.cend(), data);
    std::fill(data + text.size(), data + m_length, QLatin1Char(' '));
    m_length = static_cast<int32_t>(text.size());
}

void cStringBuilder::Clear()
{
    m_buffer = QString();
    m_length = 0;
}

void cStringBuilder::AppendNL(const QString& text)
{
    Append(text);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Append(const QString& text)
{
    if (text.isEmpty())
        return;
    EnsureCapacity(int64_t(m_length) + text.size());
    std::copy(text.cbegin(), text.cend(), m_buffer.data() + m_length);
    m_length += static_cast<int32_t>(text.size());
}

void cStringBuilder::Insert(int32_t index, const QString& text)
{
    if (index < 0 || index > m_length)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    if (text.isEmpty())
        return;
    EnsureCapacity(int64_t(m_length) + text.size());
    const auto added = static_cast<int32_t>(text.size());
    QChar* data = m_buffer.data();
    std::copy_backward(data + index, data + m_length, data + m_length + added);
    std::copy(text.cbegin(), text.cend(), data + index);
    m_length += added;
}

void cStringBuilder::Remove(int32_t index, int32_t count)
{
    if (index < 0 || count < 0 || index > m_length || int64_t(index) + count > m_length)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    if (count == 0)
        return;
    QChar* data = m_buffer.data();
    std::copy(data + index + count, data + m_length, data + index);
    std::fill(data + m_length - count, data + m_length, QLatin1Char(' '));
    m_length -= count;
}

int32_t cStringBuilder::Find(const QString& text, int32_t start, Qt::CaseSensitivity compare) const
{
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (from > m_length)
        return 0;
    const qsizetype at = QStringView(m_buffer.constData(), m_length).indexOf(text, from, compare);
    return at < 0 ? 0 : static_cast<int32_t>(at + 1);
}

void cStringBuilder::HeapMinimize()
{
    int64_t capacity = Capacity();
    while (capacity - m_length > m_chunkSize)
        capacity -= m_chunkSize;
    if (capacity != Capacity()) {
        m_buffer.truncate(capacity);
        m_buffer.squeeze();
    }
}

void cStringBuilder::EnsureCapacity(int64_t needed)
{
    const int64_t capacity = Capacity();
    if (capacity >= needed)
        return;
    CheckCharacters(needed);
    const int64_t steps = (needed - capacity + m_chunkSize - 1) / m_chunkSize;
    const int64_t grown = capacity + steps * m_chunkSize;
    CheckCharacters(grown);
    m_buffer.resize(grown, QLatin1Char(' '));
}
