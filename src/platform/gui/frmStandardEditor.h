#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/dao/Recordset.h"
#include "platform/gui/PaneCommands.h"

class QLabel;

namespace grid {
class ComboBox;
class DataControl;
class DataGrid;
}  // namespace grid

// What an editor of the installation's custom standards shares with the
// others (the road-maintenance fee and vehicle tax standards, the material
// supply price lists and the fee-rate standards): the standards of one
// registry kind in the combo box cbFileName, each entry carrying its FID, in
// FID order; choosing one binds its rows; Enter in the box renames the standard
// chosen last; the Tools commands copy ("复件：" & name), delete, export and
// import whole standards as text files; the five custom-standard commands stay
// enabled while any editor is open.
//
// The registry rows come from a recordset the window loads (FID order); its
// current row is the standard chosen last. The window supplies the rows of a
// standard, their copy and their text file through the virtual members below.
// Every command shows its own errors (the error's description, OK, the
// application's title) and ends silently on a cancelled dialog.
class frmStandardEditor : public QWidget, public PaneCommands {
    Q_OBJECT
public:
    struct Config {
        QString label;               // "标准名称："
        int comboWidth = 3375;       // twips
        QString dataName, gridName;  // object names of the data control and the grid
        std::int16_t fType = 0;      // registry kind of the standards
        // The folder of the file dialogs (program folder & "定额标准").
        std::function<QString()> folder;
        // The registry rows of the kind in FID order (an editable recordset).
        std::function<dao::RecordsetPtr()> registryLoad;
        // The full paths of an open dialog's result, and a file's standard name.
        std::function<QStringList(const QString& result)> dialogFiles;
        std::function<QString(const QString& path)> fileTitle;
        // The list with the highest FID is chosen at opening (else none).
        bool chooseLastAtOpening = false;
        // A typed name left without Enter renames the standard chosen last and
        // the command goes on; else the user is asked for Enter and it stops.
        bool typedNameRenames = false;
        int gridTop = 720;  // twips
        // The grid ends this far above the window's bottom (twips); with
        // belowToolbar the main window's toolbar height instead.
        int gridBottomMargin = 400;
        bool belowToolbar = false;
    };

    ~frmStandardEditor() override;

    // Fills the combo box from the registry and makes the opening choice.
    void Form_Load();
    void Form_Resize();
    // The window closes: the five commands go off when no other editor stays open.
    void Form_Unload();

    void Custom_Copy() override;
    void Custom_Del() override;
    void CustomInput() override;
    void CustomOutput() override;

    void cbFileName_Click();
    void cbFileName_KeyPress(int& keyAscii);
    void cbFileName_LostFocus();

    // The number of editors open now.
    static int OpenCount();

    QLabel* lblFileName = nullptr;
    grid::ComboBox* cbFileName = nullptr;

protected:
    explicit frmStandardEditor(Config config, QWidget* parent = nullptr);

    // ---- what the window supplies
    // Binds the grid to the rows of standard fid and sets its permissions.
    virtual void Standard_Bind(std::int32_t fid) = 0;
    // The grid shows nothing (the last standard was deleted).
    virtual void Standard_Unbind() = 0;
    // The standard's name may not change.
    virtual bool Rename_Refused(std::int32_t fid) const = 0;
    // Refusals with their messages (true: refused, the message was shown).
    // Copy and export see the registry's current row, deletion the chosen entry.
    virtual bool Copy_Refused() { return false; }
    virtual bool Export_Refused() { return false; }
    virtual bool Delete_Refused(std::int32_t fid) = 0;
    virtual void Rows_Copy(std::int32_t from, std::int32_t to) = 0;
    virtual void Rows_Export(std::int32_t fid, const QString& path) = 0;
    // Makes a new standard of the file in one transaction; its FID.
    virtual std::int32_t Rows_Import(const QString& path, const QString& name) = 0;

    // True when an entry is chosen (see Config::typedNameRenames otherwise).
    bool FileName_Check();
    // The FID of the chosen entry, 0 when none.
    std::int32_t Chosen_FID() const;
    // The FID of the registry's current row, 0 when it has none.
    std::int32_t Current_FID() const;
    // Shows an error of a command (nothing for a cancelled dialog).
    static void Error_Show(const std::exception& e);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    Config config_;
    dao::RecordsetPtr rsFileName;
    grid::DataControl* data_ = nullptr;
    grid::DataGrid* grid_ = nullptr;

private:
    void Item_Add(const QString& name, std::int32_t fid);
    int Item_Find(std::int32_t fid) const;
    void Registry_Move(std::int32_t fid);
    bool open_ = false;
};
