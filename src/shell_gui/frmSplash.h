#pragma once

#include <QDialog>

class QLabel;

// The splash window shown between the login and the main window: a fixed frame
// without control box, centred, 7395 x 4770 twips. A click or a key press on it
// does nothing; the start-up closes it.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* lblProductName = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblVersion = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closing = false;
    friend void SplashUnload(frmSplash*);
};

// Closes the splash window (the only way it closes).
void SplashUnload(frmSplash* splash);
