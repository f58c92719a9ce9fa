#pragma once

class QWidget;

// Opening the book at start when its location is a server: the password, the connection,
// the structure of a new server book; a server that cannot be reached gives the connection
// failure box with the offer to open the local file instead.
class TServerBookStartup
{
public:
    enum class TResult {
        // The location is the local file: open it as always.
        LocalFile,
        // The server's book is open and ready.
        Opened,
        // The server failed and the user chose the local file.
        UseLocalFile,
        // Nothing is open; the box has been shown.
        Failed,
    };
    static TResult OpenAtStart(QWidget *AOwner);
};
