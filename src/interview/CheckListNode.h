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
    // "Toast", "Toast [3 per week]" or "Toast [3 per week, 2 slices]".
    QString QuantifiedName() const;
};
