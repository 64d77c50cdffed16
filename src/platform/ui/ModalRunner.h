#pragma once

class QDialog;

namespace prdx {

// Waits for a shown modal window. The real one runs the dialog's event loop
// until the window hides or unloads; the test one returns at once, and the
// test then drives the window.
class ModalRunner
{
public:
    virtual ~ModalRunner() = default;
    virtual void run(QDialog *window) = 0;
};

class ExecModalRunner : public ModalRunner
{
public:
    void run(QDialog *window) override;
};

class ReturningModalRunner : public ModalRunner
{
public:
    void run(QDialog *) override {}
};

} // namespace prdx
