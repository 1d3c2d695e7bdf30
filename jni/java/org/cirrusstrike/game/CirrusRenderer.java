package org.cirrusstrike.game;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GLSurfaceView's renderer and the only Java class the native library knows: every native
 * method is one of its static methods and runs on the view's renderer thread, because the
 * engine is single-threaded. Calls from the activity (keys, pause, resume) come here through
 * GLSurfaceView.queueEvent.
 */
public final class CirrusRenderer implements GLSurfaceView.Renderer {
    static {
        System.loadLibrary("cirrus_jni"); // JNI_OnLoad
    }

    private final String assetsFolder;
    private final String dataFolder;
    private final Runnable onGameEnded;
    private boolean newContext;
    private boolean ended;

    /**
     * @param assetsFolder where AssetUnpacker put the game's files
     * @param dataFolder the app's private folder for the settings and saves
     * @param onGameEnded run once on the renderer thread when the player chose to leave
     */
    CirrusRenderer(String assetsFolder, String dataFolder, Runnable onGameEnded) {
        this.assetsFolder = assetsFolder;
        this.dataFolder = dataFolder;
        this.onGameEnded = onGameEnded;
    }

    /** Every new EGL context; its surface's size follows in onSurfaceChanged. */
    @Override
    public void onSurfaceCreated(GL10 gl, EGLConfig config) {
        newContext = true;
    }

    /**
     * The first size of a new context's surface: the first context starts the game, a later
     * one (the old one was lost) restores its textures. The activity is full screen and keeps
     * its orientation, so the surface of a context keeps its size; a later change is not
     * handed on.
     */
    @Override
    public void onSurfaceChanged(GL10 gl, int width, int height) {
        if (newContext) {
            newContext = false;
            nativeInit(width, height, assetsFolder, dataFolder);
        }
    }

    /** The frame's time stamp lets the game keep 60 steps a second on any display rate. */
    @Override
    public void onDrawFrame(GL10 gl) {
        if (!nativeRender(System.nanoTime()) && !ended) {
            ended = true;
            onGameEnded.run();
        }
    }

    void handleOnPause() {
        nativeOnPause();
    }

    void handleOnResume() {
        nativeOnResume();
    }

    void handleKey(int keyCode, boolean down, int repeatCount) {
        nativeKey(keyCode, down, repeatCount);
    }

    private static native void nativeInit(int width, int height, String assetsFolder,
                                          String dataFolder);
    private static native boolean nativeRender(long frameTimeNanos);
    private static native void nativeOnPause();
    private static native void nativeOnResume();
    private static native void nativeKey(int keyCode, boolean down, int repeatCount);
}
