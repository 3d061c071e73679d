#pragma once
// The data of one node of the diet-history trees: who the node is (its id
// and name) and the answers kept with it. The checklist makes one per
// loaded row; the summary keeps a copy per mirrored node, which the
// quantity step writes its answer into.

#include <QString>

#include <cstdint>
#include <memory>

class CheckListNode
{
public:
    QString FullName;
    QString ShortName;
    int32_t NodeID = 0;
    // The additions list offered for this food; 0 for none.
    int32_t AdditionsID = 0;
    // Reserved: nothing sets or reads it.
    int32_t foodid = 0;
    QString Qty;
    QString Fq;
    // Its children are not asked in the first pass but offered for refining.
    bool IsPass1CutoffNode = false;
    bool IsFoodNode = false;

    // A new node with every field but foodid.
    std::shared_ptr<CheckListNode> Copy() const;
    // "Toast", "Toast [3W]", "Toast [3W, 2 slices]" or "Toast [2 slices]":
    // the caption the summary shows and saves, the one record of the answers.
    QString QuantifiedName() const;
    // Takes the name and the answers back from a caption QuantifiedName made.
    // name, when given, is the checklist's name the caption starts with, so
    // that a name holding brackets stays whole; without it the caption is an
    // addition's, which reads "with <name>" until it is answered.
    void ReadCaption(const QString& caption, const QString& name = {});
};
