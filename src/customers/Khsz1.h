#pragma once

#include "platform/ui/Form.h"

namespace prdx {

// The customer add window khsz1 "客户添加": one customer per save into khb,
// typed into the box array Text1(0) … Text1(17), Text1(k) for column k; the
// hidden Text1(18) carries the letter-initials code of the name. It shows no
// stored customer and stays open for the next one.
class Khsz1 : public Form
{
    Q_OBJECT
public:
    Khsz1();

    void onLoad() override;
    void onActivate() override;

    // The box Text1(column).
    static QString boxName(int column);

private:
    void save();
    void clearBoxes();
};

} // namespace prdx
