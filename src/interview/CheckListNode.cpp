#include "interview/CheckListNode.h"

std::shared_ptr<CheckListNode> CheckListNode::Copy() const
{
    auto copy = std::make_shared<CheckListNode>();
    copy->NodeID = NodeID;
    copy->AdditionsID = AdditionsID;
    copy->Qty = Qty;
    copy->Fq = Fq;
    copy->FullName = FullName;
    copy->ShortName = ShortName;
    copy->IsPass1CutoffNode = IsPass1CutoffNode;
    copy->IsFoodNode = IsFoodNode;
    return copy;
}

QString CheckListNode::QuantifiedName() const
{
    if (Fq.isEmpty())
        return FullName;
    QString name = FullName + QStringLiteral(" [") + Fq;
    if (!Qty.isEmpty())
        name += QStringLiteral(", ") + Qty;
    return name + QStringLiteral("]");
}
