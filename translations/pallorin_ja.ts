<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ChatLineText</name>
    <message>
        <source>The line cannot be sent: it contains characters that Shift-JIS cannot hold: %1</source>
        <translation>Shift-JIS で表せない文字 (%1) が含まれているため、送信できません。</translation>
    </message>
</context>
<context>
    <name>CurlLibrary</name>
    <message>
        <source>libcurl lacks its function %1</source>
        <translation>libcurl に関数 %1 がありません</translation>
    </message>
    <message>
        <source>libcurl cannot be initialised</source>
        <translation>libcurl を初期化できません</translation>
    </message>
    <message>
        <source>libcurl %1 is installed; this program needs %2 or newer</source>
        <translation>libcurl %1 がインストールされていますが、このプログラムには %2 以降が必要です</translation>
    </message>
</context>
<context>
    <name>DisplayPlatform</name>
    <message>
        <source>%1: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start it from a desktop session, or on a virtual display: xvfb-run -a %1</source>
        <translation>%1: ディスプレイがありません (DISPLAY も WAYLAND_DISPLAY も設定されていません)。
デスクトップのセッションから起動するか、仮想ディスプレイで起動してください: xvfb-run -a %1</translation>
    </message>
    <message>
        <source>%1: cannot open a window: Qt has no display plugin %2; set QT_QPA_PLATFORM to wayland (package qt6-wayland) or xcb (package qt6-qpa-plugins), or unset it</source>
        <translation>%1: ウィンドウを開けません。Qt のディスプレイプラグイン %2 がありません。QT_QPA_PLATFORM に wayland (パッケージ qt6-wayland) か xcb (パッケージ qt6-qpa-plugins) を設定するか、設定を解除してください。</translation>
    </message>
    <message>
        <source>%1: cannot open a window: Qt has no display plugin %2; install %3</source>
        <translation>%1: ウィンドウを開けません。Qt のディスプレイプラグイン %2 がありません。%3 をインストールしてください。</translation>
    </message>
    <message>
        <source>%1: cannot open a window: Qt has no display plugin %2; install %3 or %4</source>
        <translation>%1: ウィンドウを開けません。Qt のディスプレイプラグイン %2 がありません。%3 か %4 をインストールしてください。</translation>
    </message>
    <message>
        <source>%1: cannot open a window: neither the Wayland socket %2 nor the X display &quot;%3&quot; answers; check WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DISPLAY, and that your desktop session is running.</source>
        <translation>%1: ウィンドウを開けません。Wayland のソケット %2 も X ディスプレイ「%3」も応答しません。WAYLAND_DISPLAY、XDG_RUNTIME_DIR、DISPLAY の設定と、デスクトップのセッションが動いていることを確認してください。</translation>
    </message>
    <message>
        <source>%1: cannot open a window: the Wayland socket %2 does not answer; check WAYLAND_DISPLAY and XDG_RUNTIME_DIR, and that your compositor is running.</source>
        <translation>%1: ウィンドウを開けません。Wayland のソケット %2 が応答しません。WAYLAND_DISPLAY と XDG_RUNTIME_DIR の設定と、コンポジターが動いていることを確認してください。</translation>
    </message>
    <message>
        <source>%1: cannot open a window: DISPLAY is not set; set it to your X display, or start the program from your desktop session.</source>
        <translation>%1: ウィンドウを開けません。DISPLAY が設定されていません。X ディスプレイを設定するか、デスクトップのセッションから起動してください。</translation>
    </message>
    <message>
        <source>%1: cannot open a window: the X display &quot;%2&quot; does not answer; check DISPLAY, that the X server is running and that it lets you in (xauth).</source>
        <translation>%1: ウィンドウを開けません。X ディスプレイ「%2」が応答しません。DISPLAY の設定と、X サーバーが動いていて接続を許可していること (xauth) を確認してください。</translation>
    </message>
</context>
<context>
    <name>DisplayStartFailure</name>
    <message>
        <source>%1: cannot open a window: Qt&apos;s display plugin %2 is installed but could not be loaded; Qt&apos;s lines below name the library that failed: install or repair its package, or check LD_LIBRARY_PATH.</source>
        <translation>%1: ウィンドウを開けません。Qt のディスプレイプラグイン %2 はインストールされていますが、読み込めませんでした。読み込めなかったライブラリは、下の Qt のメッセージに示されています。そのライブラリのパッケージをインストールし直すか、LD_LIBRARY_PATH を確認してください。</translation>
    </message>
    <message>
        <source>%1: cannot open a window: Qt&apos;s display plugin %2 was loaded but could not be initialised; Qt&apos;s lines below say why.</source>
        <translation>%1: ウィンドウを開けません。Qt のディスプレイプラグイン %2 は読み込めましたが、初期化できませんでした。理由は下の Qt のメッセージに示されています。</translation>
    </message>
    <message>
        <source>%1 Qt has no display plugin %2 to try instead; install %3.</source>
        <translation>%1代わりに試せる Qt のディスプレイプラグイン %2 もありません。%3 をインストールしてください。</translation>
    </message>
    <message>
        <source>%1 Qt has no display plugin %2 to try instead.</source>
        <translation>%1代わりに試せる Qt のディスプレイプラグイン %2 もありません。</translation>
    </message>
</context>
<context>
    <name>EListError</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>リストのインデックス (%1) が範囲外です。</translation>
    </message>
</context>
<context>
    <name>EngineFailure</name>
    <message>
        <source>The line did not reach the engine: the connection to %1 was refused, so the engine is probably not running</source>
        <translation>%1 への接続が拒否されたため、行はエンジンに届いていません。エンジンが起動していない可能性があります。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: %1 cannot be reached from this computer</source>
        <translation>このコンピューターから %1 に到達できないため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: the host name in %1 is unknown</source>
        <translation>%1 のホスト名が見つからないため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: %1 did not accept the connection in time</source>
        <translation>%1 が時間内に接続を受け付けなかったため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: something on %1 answered, but not as the engine does</source>
        <translation>%1 でエンジンではないものが応答したため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: its time ran out before all of it was sent to %1</source>
        <translation>%1 へ送り終える前に時間切れになったため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: the connection to %1 failed before the line was sent</source>
        <translation>行を送る前に %1 への接続が失敗したため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: the engine at %1 answered the request for a session with HTTP status %2</source>
        <translation>%1 のエンジンがセッションの要求に HTTP ステータス %2 を返したため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: the engine at %1 answered the request for a session with &quot;%2&quot; instead of a session number</source>
        <translation>%1 のエンジンがセッションの要求にセッション番号ではなく「%2」と答えたため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: the engine at %1 did not answer the request for a session in time</source>
        <translation>%1 のエンジンがセッションの要求に時間内に応答しなかったため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: the engine at %1 closed the connection without answering the request for a session</source>
        <translation>%1 のエンジンがセッションの要求に応答せずに接続を閉じたため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: the engine at %1 answered the request for a session in a way that could not be read</source>
        <translation>%1 のエンジンからのセッションの要求への応答を読み取れなかったため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The engine at %1 refused the line and answered the request for a fresh session with HTTP status %2, so the line did not reach it</source>
        <translation>%1 のエンジンが行を拒否し、新しいセッションの要求に HTTP ステータス %2 を返したため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The engine at %1 refused the line and answered the request for a fresh session with &quot;%2&quot; instead of a session number, so the line did not reach it</source>
        <translation>%1 のエンジンが行を拒否し、新しいセッションの要求にセッション番号ではなく「%2」と答えたため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The engine at %1 refused the line and did not answer the request for a fresh session in time, so the line did not reach it</source>
        <translation>%1 のエンジンが行を拒否し、新しいセッションの要求にも時間内に応答しなかったため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The engine at %1 refused the line, and the connection for a fresh session failed, so the line did not reach it</source>
        <translation>%1 のエンジンが行を拒否し、新しいセッションのための接続も失敗したため、行はエンジンに届いていません。</translation>
    </message>
    <message>
        <source>The line may have reached the engine at %1, but it answered HTTP status %2; look at the engine&apos;s chat before you send it again</source>
        <translation>行は %1 のエンジンに届いた可能性がありますが、HTTP ステータス %2 が返されました。もう一度送る前に、エンジンのチャットを確認してください。</translation>
    </message>
    <message>
        <source>The line may have reached the engine at %1, but there was no answer in time; look at the engine&apos;s chat before you send it again</source>
        <translation>行は %1 のエンジンに届いた可能性がありますが、時間内に応答がありませんでした。もう一度送る前に、エンジンのチャットを確認してください。</translation>
    </message>
    <message>
        <source>The line may have reached the engine at %1, but it closed the connection without answering; look at the engine&apos;s chat before you send it again</source>
        <translation>行は %1 のエンジンに届いた可能性がありますが、応答がないまま接続が閉じられました。もう一度送る前に、エンジンのチャットを確認してください。</translation>
    </message>
    <message>
        <source>The line may have reached the engine at %1, but its answer could not be read; look at the engine&apos;s chat before you send it again</source>
        <translation>行は %1 のエンジンに届いた可能性がありますが、応答を読み取れませんでした。もう一度送る前に、エンジンのチャットを確認してください。</translation>
    </message>
    <message>
        <source>The engine at %1 answered the line with &quot;%2&quot; instead of OK, so it may not have taken it; look at the engine&apos;s chat before you send it again</source>
        <translation>%1 のエンジンが行に OK ではなく「%2」と答えたため、受け付けられなかった可能性があります。もう一度送る前に、エンジンのチャットを確認してください。</translation>
    </message>
    <message>
        <source>The engine at %1 refused the line, also on a fresh session: it answered HTTP status %2</source>
        <translation>%1 のエンジンは新しいセッションでも行を拒否しました (HTTP ステータス %2)。</translation>
    </message>
    <message>
        <source>The line did not reach the engine: the network library could not be loaded (%1)</source>
        <translation>ネットワークライブラリを読み込めなかったため、行はエンジンに届いていません (%1)。</translation>
    </message>
</context>
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラーです。</translation>
    </message>
</context>
<context>
    <name>FormAccessibility</name>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Type one line and press Enter to say it in the engine&apos;s chat room</source>
        <translation>1 行入力して Enter キーを押すと、エンジンのチャットルームで発言します</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Send the line to the engine</source>
        <translation>入力した行をエンジンに送信します</translation>
    </message>
    <message>
        <source>F%1: %2</source>
        <translation>F%1: %2</translation>
    </message>
    <message>
        <source>Puts the preset phrase for F%1 in the message box</source>
        <translation>F%1 の定型文をメッセージ欄に入れます</translation>
    </message>
</context>
<context>
    <name>OleErrors</name>
    <message>
        <source>Interface not supported</source>
        <translation>インターフェイスがサポートされていません。</translation>
    </message>
    <message>
        <source>The control could not be activated</source>
        <translation>コントロールを有効にできませんでした。</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Code page 932 cannot hold %1</source>
        <translation>コードページ 932 では %1 を表せません。</translation>
    </message>
</context>
<context>
    <name>SysErrorMessage</name>
    <message>
        <source>Not implemented.</source>
        <translation>実装されていません。</translation>
    </message>
    <message>
        <source>No such interface supported.</source>
        <translation>このインターフェイスはサポートされていません。</translation>
    </message>
    <message>
        <source>Invalid pointer.</source>
        <translation>ポインターが無効です。</translation>
    </message>
    <message>
        <source>Unspecified error.</source>
        <translation>エラーを特定できません。</translation>
    </message>
    <message>
        <source>The parameter is incorrect.</source>
        <translation>パラメーターが間違っています。</translation>
    </message>
    <message>
        <source>Class not registered.</source>
        <translation>クラスが登録されていません。</translation>
    </message>
    <message>
        <source>There is no connection for this connection ID.</source>
        <translation>この接続 ID の接続はありません。</translation>
    </message>
    <message>
        <source>There is no connection for this cookie.</source>
        <translation>この Cookie の接続はありません。</translation>
    </message>
    <message>
        <source>Cannot connect to this event interface.</source>
        <translation>このイベントインターフェイスに接続できません。</translation>
    </message>
    <message>
        <source>Member not found.</source>
        <translation>メンバーが見つかりません。</translation>
    </message>
    <message>
        <source>Type mismatch.</source>
        <translation>型が一致しません。</translation>
    </message>
    <message>
        <source>Exception occurred.</source>
        <translation>例外が発生しました。</translation>
    </message>
    <message>
        <source>Invalid number of parameters.</source>
        <translation>パラメーターの数が無効です。</translation>
    </message>
    <message>
        <source>OLE error %1</source>
        <translation>OLE エラー %1 が発生しました</translation>
    </message>
</context>
</TS>
