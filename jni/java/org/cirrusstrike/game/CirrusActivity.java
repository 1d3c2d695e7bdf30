package org.cirrusstrike.game;

import android.app.Activity;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;

import java.io.File;
import java.io.IOException;

/**
 * The app's one screen: a full-screen GLSurfaceView with an OpenGL ES 2 context, drawn by
 * CirrusRenderer. The game is made for a TV remote; the activity hands the remote's keys to it
 * and keeps every other key (volume, home) for Android.
 */
public final class CirrusActivity extends Activity {
    private static final String TAG = "cirrus";

    private GLSurfaceView view;
    private CirrusRenderer renderer;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        File assets = new File(getFilesDir(), "assets");
        File data = new File(getFilesDir(), "data");
        try {
            AssetUnpacker.unpackIfStale(this, assets);
        } catch (IOException e) {
            // The game still starts; the native log names each file it cannot find.
            Log.e(TAG, "cannot unpack the game's assets", e);
        }
        if (!data.isDirectory() && !data.mkdirs()) {
            Log.e(TAG, "cannot make the data folder " + data);
        }
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        // A context kept through a pause spares uploading every texture again; one the system
        // takes anyway comes back through onSurfaceCreated, which restores them.
        view.setPreserveEGLContextOnPause(true);
        // The game keeps its 16:9 shape inside whatever the surface is, between black bars.
        renderer = new CirrusRenderer(assets.getPath(), data.getPath(),
                                      () -> runOnUiThread(this::finish));
        view.setRenderer(renderer);
        setContentView(view);
    }

    @Override
    protected void onPause() {
        // The renderer thread runs the queued pause (the game pauses and saves) before it
        // stops for GLSurfaceView.onPause.
        view.queueEvent(renderer::handleOnPause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(renderer::handleOnResume);
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return handOn(keyCode, true, event) || super.onKeyDown(keyCode, event);
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        return handOn(keyCode, false, event) || super.onKeyUp(keyCode, event);
    }

    /** The remote's keys go to the game (the native side maps them); others stay Android's. */
    private boolean handOn(int keyCode, boolean down, KeyEvent event) {
        if (!isRemoteKey(keyCode)) {
            return false;
        }
        final int repeatCount = event.getRepeatCount();
        view.queueEvent(() -> renderer.handleKey(keyCode, down, repeatCount));
        return true;
    }

    /** Back is the game's too: it opens the game's own leave-the-game question. */
    private static boolean isRemoteKey(int keyCode) {
        switch (keyCode) {
        case KeyEvent.KEYCODE_DPAD_UP:
        case KeyEvent.KEYCODE_DPAD_DOWN:
        case KeyEvent.KEYCODE_DPAD_LEFT:
        case KeyEvent.KEYCODE_DPAD_RIGHT:
        case KeyEvent.KEYCODE_DPAD_CENTER:
        case KeyEvent.KEYCODE_ENTER:
        case KeyEvent.KEYCODE_NUMPAD_ENTER:
        case KeyEvent.KEYCODE_BACK:
            return true;
        default:
            return false;
        }
    }
}
