#pragma once

#include <QObject>

class QMenu;
class QAction;
class QWidget;

// The database menu's items of the book on a server: "数据库位置" and
// "把本机数据上传到服务器".
class TServerBookMenu
{
public:
    static void AddItems(QMenu *AMenu, QAction *ABefore, QWidget *AOwner);
    // Copies the local file's book into the server's book of the location (which nobody may
    // have used yet), after the user's yes.
    static void UploadLocalBook(QWidget *AOwner);
};
