#pragma once

#include <QDialog>

// The ration operation window "給与飼料操作(nn)": the whole feed library as
// one list, from which a feed is chosen into ration slot CurrentSlot. Library
// feeds can also be edited and moved up and down from here.
class FrmKyuyo : public QDialog {
  Q_OBJECT

 public:
  explicit FrmKyuyo(QWidget* parent = nullptr);
};
