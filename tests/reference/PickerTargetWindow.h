#pragma once

#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPushButton>

namespace prdx::test {

// Stands in for a calling window (an order form, the query window): the boxes
// Text1 to Text69 and the buttons Command1 to Command31 that the pickers'
// routes address, under whatever window name the test registers it.
class PickerTargetWindow : public Form
{
public:
    explicit PickerTargetWindow(const QString &name)
        : Form(name)
    {
        setClientSizeTwips(12000, 9000);
        for (int i = 1; i <= 69; ++i) {
            auto *b = new QLineEdit(this);
            b->setObjectName(QStringLiteral("Text%1").arg(i));
            b->setGeometry(10 + (i - 1) % 7 * 110, 10 + (i - 1) / 7 * 30, 100, 24);
        }
        for (int i = 1; i <= 31; ++i) {
            auto *b = new QPushButton(QStringLiteral("..."), this);
            b->setObjectName(QStringLiteral("Command%1").arg(i));
            b->setGeometry(10 + (i - 1) % 10 * 60, 330 + (i - 1) / 10 * 30, 50, 24);
        }
    }
    void onActivate() override
    {
        ++activations;
        // Some callers move the focus in their activation (the query window into Text1).
        if (!activationFocus.isEmpty())
            control<QWidget>(activationFocus)->setFocus(Qt::OtherFocusReason);
    }

    // Every box's text by name, to compare a whole window before and after.
    QMap<QString, QString> texts() const
    {
        QMap<QString, QString> out;
        for (int i = 1; i <= 69; ++i)
            out.insert(QStringLiteral("Text%1").arg(i), box(QStringLiteral("Text%1").arg(i))->text());
        return out;
    }
    void fillAll(const QString &prefix)
    {
        for (int i = 1; i <= 69; ++i)
            box(QStringLiteral("Text%1").arg(i))->setText(prefix + QString::number(i));
    }

    int activations = 0;
    QString activationFocus;
};

} // namespace prdx::test
